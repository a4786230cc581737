#include "annexes/common/Publishing.h"

#include "data/CommonRoutines.h"
#include "data/SqlText.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qarvel::annexes {

namespace {

QString quoted(const QString& text) {
    return data::sqlQuote(text);
}

} // namespace

QString Publishing::publishedFile(const Request& request) const {
    const data::Configuration& configuration = m_dm.configuration();
    const QChar w = configuration.workstationSeparator();
    const QString folder = configuration.RETORNA_CAMINHO(QStringLiteral("AP")) +
                           QStringLiteral("ANEXOS") + w + request.year + w;
    return folder + QStringLiteral("ANEXO_") + request.code + u'_' + request.monthBoxText.left(2) +
           QStringLiteral(".PDF");
}

bool Publishing::Transparencia(const Request& request, const ExportPdf& exportPdf) {
    if (!m_ui.askYesNo(data::question::Publish, QStringLiteral("Confirmação"),
                       QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da "
                                      "Transparência?"),
                       data::MessageIcon::Question, true))
        return false;
    const QString file = publishedFile(request);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não é possível criar o diretório: ") + folder);
    exportPdf(file);
    const QString entity = request.entity.isEmpty() ? mainEntity() : request.entity;
    return GravaTransparencia(request.year, entity, QStringLiteral("PRESTACAO"), file,
                              request.monthText.left(2), request.title, request.code,
                              QStringLiteral("RELPRESTACAO"));
}

QString Publishing::mainEntity() {
    return m_dm.Conexao.select(QStringLiteral("select empresa from tabempresa where tipo = 1"))
        .value(0, QStringLiteral("empresa"))
        .toString();
}

bool Publishing::GravaTransparencia(const QString& exercise, const QString& entity,
                                    const QString& group, const QString& file,
                                    const QString& period, const QString& title,
                                    const QString& reportCode, const QString& subgroup) {
    if (!QFileInfo::exists(file))
        return true;
    try {
        QFile pdf(file);
        if (!pdf.open(QIODevice::ReadOnly))
            throw data::AppError(data::AppError::Kind::Other,
                                 QStringLiteral("Não foi possível ler o arquivo ") + file);
        const QByteArray bytes = pdf.readAll();
        const QString dbFilter = data::FILTRO_DB(&m_dm, QString(), QStringLiteral("AND"));
        const QString select = QStringLiteral("SELECT * FROM TAB_TRANSP_WEB WHERE EXERCICIO=") +
                               quoted(exercise) + QStringLiteral(" AND ENTIDADE=") +
                               quoted(entity) + QStringLiteral(" AND GRUPO=") + quoted(group) +
                               QStringLiteral(" AND SUBGRUPO=") + quoted(subgroup) +
                               QStringLiteral(" AND CODIGOREL=") + quoted(reportCode) +
                               QStringLiteral(" AND (PERIODO=") + quoted(period) +
                               QStringLiteral(" OR PERIODO IS NULL) ") + dbFilter;

        m_dm.Conexao.inTransaction([&](fb::Transaction& transaction) {
            const fb::ResultSet existing = data::selectIn(transaction, select);
            const bool hasKey = existing.columnIndex(QStringLiteral("PK_TAB_TRANSP_WEB")) >= 0;
            std::vector<fb::Value> values{fb::Value::text(exercise),   fb::Value::text(group),
                                          fb::Value::text(subgroup),   fb::Value::text(title),
                                          fb::Value::text(reportCode), fb::Value::blob(bytes)};
            QString columns =
                QStringLiteral("EXERCICIO, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL, PDF");
            if (!period.isEmpty()) {
                columns += QStringLiteral(", PERIODO");
                values.push_back(fb::Value::text(period));
            }
            if (!entity.isEmpty()) {
                columns += QStringLiteral(", ENTIDADE");
                values.push_back(fb::Value::text(entity));
            }
            if (!existing.isEmpty()) {
                QString sets = columns;
                sets.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
                sets += QStringLiteral(" = ?");
                QString sql = QStringLiteral("UPDATE TAB_TRANSP_WEB SET ") + sets;
                if (hasKey) {
                    sql += QStringLiteral(" WHERE PK_TAB_TRANSP_WEB = ?");
                    values.push_back(existing.value(0, QStringLiteral("PK_TAB_TRANSP_WEB")));
                } else {
                    sql += QStringLiteral(" WHERE ") +
                           select.mid(select.indexOf(QStringLiteral("EXERCICIO=")));
                }
                data::executeIn(transaction, sql, values);
                return;
            }
            columns += QStringLiteral(", CODIGO");
            values.push_back(fb::Value::integer(0));
            if (hasKey) {
                columns += QStringLiteral(", PK_TAB_TRANSP_WEB");
                values.push_back(fb::Value::integer(-1));
            }
            if (existing.columnIndex(QStringLiteral("DB")) >= 0) {
                columns += QStringLiteral(", DB");
                const QString number = dbFilter.trimmed().section(u'=', 1).left(10).trimmed();
                values.push_back(fb::Value::integer(number.isEmpty() ? -1 : number.toInt()));
            }
            QStringList marks;
            for (std::size_t i = 0; i < values.size(); ++i)
                marks << QStringLiteral("?");
            data::executeIn(transaction,
                            QStringLiteral("INSERT INTO TAB_TRANSP_WEB (") + columns +
                                QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                                u')',
                            values);
        });
        return true;
    } catch (const fb::FirebirdError& error) {
        m_ui.inform(QStringLiteral("QARVEL"),
                    QStringLiteral("O seguinte erro ocorreu:") + error.message(),
                    data::MessageIcon::None);
    } catch (const data::AppError& error) {
        m_ui.inform(QStringLiteral("QARVEL"),
                    QStringLiteral("O seguinte erro ocorreu:") + error.text(),
                    data::MessageIcon::None);
    }
    return false;
}

} // namespace qarvel::annexes
