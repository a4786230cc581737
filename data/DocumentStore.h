#pragma once

#include "data/Connection.h"
#include "data/error/Errors.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::data {

// A legacy document file that is not a readable data packet. It was neither stored nor left
// under its name: it stays in its folder as `keptAs` ("_INVALIDO_" and its name).
class InvalidDocumentFile : public AppError {
public:
    InvalidDocumentFile(const QString& text, QString path, QString keptAs)
        : AppError(Kind::Other, text), m_path(std::move(path)), m_keptAs(std::move(keptAs)) {}

    const QString& path() const { return m_path; }
    // Empty when the file could not be renamed.
    const QString& keptAs() const { return m_keptAs; }

private:
    QString m_path;
    QString m_keptAs;
};

// Small client-dataset documents kept in table XMLFORFILES under the upper-cased file name of
// their path. A file still found on disk at a document's path is a legacy copy: it is read as a
// data packet first; a good one is stored once and renamed, in its folder, to "_IMPORTADO_"
// followed by its name, and a damaged one is renamed to "_INVALIDO_" followed by its name and
// reported with InvalidDocumentFile, the store left as it was. Each change runs in a
// transaction of its own; a change the database refuses is rolled back and leaves the store
// as it was, without a message.
class DocumentStore {
public:
    explicit DocumentStore(Connection& connection) : m_connection(connection) {}

    // The upper-cased file name of `path` ("\" or "/" separate folders).
    static QString documentName(const QString& path);

    // Both import a legacy file first, and throw InvalidDocumentFile when it is damaged.
    bool exists(const QString& path);
    // Loads the stored document into `dataset`; without one the dataset is left as it is.
    void load(dataset::Dataset& dataset, const QString& path);
    // Stores `dataset` when it holds rows; an empty dataset stores nothing.
    void save(dataset::Dataset& dataset, const QString& path);
    // Deletes the document; false when the database refuses.
    bool remove(const QString& path);

private:
    void importLegacyFile(const QString& path);
    bool store(const QString& name, const QByteArray& document);
    std::optional<QByteArray> fetch(const QString& name);
    static void markImported(const QString& path);
    [[noreturn]] static void setAside(const QString& path, const QString& cause);

    Connection& m_connection;
};

} // namespace qarvel::data
