/*
 * Settles the analytics section of VORN.INI through a helper that wraps one IniFile: each key is
 * written only when the file exists and lacks it, then read back. An unreadable file or an
 * AppError gives an empty value, or true for first_open.
 */
#include "analytics/AnalyticsSection.h"

#include "data/IniFile.h"
#include "data/error/Errors.h"

namespace qarvel::analytics {

namespace {

const QString kSection = QStringLiteral("analytics");

class Section {
public:
    explicit Section(const QString& path) : m_ini(path) {}

    // The key's value after writing `written` when it is missing.
    QString keep(const QString& key, const QString& written, const QString& readDefault) {
        // loadAnalyticsSection passes the same text as the written value and the read default.
        try {
            if (!m_ini.readable())
                return QString();
            writeWhenMissing(key, written);
            return m_ini.readString(kSection, key, readDefault);
        } catch (const data::AppError&) {
            return QString();
        }
    }

    bool firstOpen() {
        try {
            if (!m_ini.readable())
                return true;
            // Read before writeWhenMissing adds the key: a file without first_open reports a first
            // open now, and the N stored makes later runs report false.
            const bool missing = !m_ini.valueExists(kSection, QStringLiteral("first_open"));
            writeWhenMissing(QStringLiteral("first_open"), QStringLiteral("N"));
            return missing || m_ini.readString(kSection, QStringLiteral("first_open")) == u"S";
        } catch (const data::AppError&) {
            return true;
        }
    }

private:
    void writeWhenMissing(const QString& key, const QString& value) {
        // The exists() check keeps a missing file from being created by the write.
        if (m_ini.exists() && !m_ini.valueExists(kSection, key))
            m_ini.writeString(kSection, key, value);
    }

    data::IniFile m_ini;
};

} // namespace

QString AnalyticsSection::location() const {
    // Empty parts still keep their commas, e.g. ",,Brasil".
    return city + u',' + region + u',' + country;
}

AnalyticsSection loadAnalyticsSection(const QString& vornIniPath, const QString& entityCity,
                                      const QString& entityState) {
    Section section(vornIniPath);
    AnalyticsSection result;
    result.city = section.keep(QStringLiteral("cidade"), entityCity, entityCity);
    result.region = section.keep(QStringLiteral("estado"), entityState, entityState);
    result.country =
        section.keep(QStringLiteral("pais"), QStringLiteral("Brasil"), QStringLiteral("Brasil"));
    result.firstOpen = section.firstOpen();
    return result;
}

} // namespace qarvel::analytics
