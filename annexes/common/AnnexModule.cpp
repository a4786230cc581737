#include "annexes/common/AnnexModule.h"

#include "data/CommonRoutines.h"
#include "data/SignatureCheck.h"
#include "data/SqlText.h"
#include "dataset/Dataset.h"
#include "report/core/ReportRoutines.h"

namespace qarvel::annexes {

namespace {

const QString kObservationPipeline = QStringLiteral("Pipeline_obs");
const QString kSignaturePipeline = QStringLiteral("DBPAssinatura");

} // namespace

AnnexModule::AnnexModule(ModuleContext& context, const QString& builtInLayout)
    : m_context(context), m_relatorio(context.formatter),
      m_observation(QStringList{QStringLiteral("OBS")}) {
    m_relatorio.loadTemplate(builtInLayout);
    m_observation.append({context.observation});
    m_relatorio.setPipeline(kObservationPipeline, &m_observation);
    m_relatorio.setPipeline(kSignaturePipeline, &context.dmTce.CdsAssinatura);
}

AnnexModule::~AnnexModule() = default;

QString AnnexModule::filterAndList(const QString& entityTable, const QString& prefix) const {
    QString text;
    if (!ENTIDADE.trimmed().isEmpty())
        text += QStringLiteral(" AND ") + entityTable + QStringLiteral(".EMPRESA = '") +
                data::sqlLiteralBody(ENTIDADE.trimmed()) + QStringLiteral("' ");
    if (!VINGRUPO.trimmed().isEmpty())
        text += QStringLiteral(" AND ") + prefix + QStringLiteral(".VINGRUPO LIKE '") +
                data::sqlLiteralBody(VINGRUPO.trimmed()) + QStringLiteral("%'");
    if (!VINCODIGO.trimmed().isEmpty())
        text += QStringLiteral(" AND ") + prefix + QStringLiteral(".VINCODIGO LIKE '") +
                data::sqlLiteralBody(VINCODIGO.trimmed()) + QStringLiteral("%'");
    return text;
}

QString AnnexModule::filterWhereList(const QString& entityTable, const QString& prefix) const {
    QString text = filterAndList(entityTable, prefix);
    if (text.startsWith(QStringLiteral(" AND ")))
        text.replace(0, 5, QStringLiteral(" WHERE "));
    return text;
}

QDate AnnexModule::lastDayOfMonth(int month, int year) {
    return QDate(year, month, data::DiasDoMes(month, year));
}

QDate AnnexModule::rangeStart(int month, int year) {
    return QDate(year, month, month == 1 ? 2 : 1);
}

QString AnnexModule::headerName() const {
    if (!ENTIDADE_NOME.trimmed().isEmpty())
        return ENTIDADE_NOME;
    return VINGRUPO.trimmed().isEmpty() ? m_context.dmTce.NomeCli : LGRUPO;
}

QString AnnexModule::placeLine() const {
    return m_context.dmTce.CidadeCli.toUpper() + QStringLiteral(", ") +
           m_context.formatter.formatDate(QStringLiteral("DD \"de\" MMMMM \"de\" YYYY"), DTFIM);
}

void AnnexModule::setLabel(const QString& item, const QString& text) {
    if (report::Item* label = m_relatorio.layout().findItem(item))
        label->text = text;
}

void AnnexModule::zeroWhenEmpty(const QStringList& items) {
    for (const QString& item : items) {
        m_relatorio.events().onGetText(item, [](QString& text, const report::PrintContext&) {
            if (text.isEmpty())
                text = QStringLiteral("0,00");
        });
    }
}

void AnnexModule::applySignatures(const QString& entityCode) {
    data::TDmTCE& tce = m_context.dmTce;
    tce.VerificaAssinatura(entityCode);
    const dataset::Dataset& signatures = tce.CdsAssinatura;
    if (!signatures.active() || signatures.eof()) {
        m_context.ui.notice(QStringLiteral("Atenção"),
                            data::missingSignatureNotice(entityCode.trimmed()));
    }
    const auto flag = [&signatures](const char* field) {
        return signatures.active() && !signatures.eof() &&
               signatures.value(QString::fromLatin1(field)).toBool();
    };
    const std::pair<const char*, const char*> regions[] = {{"ppRegionESQ", "FAZ_ESQUERDA"},
                                                           {"ppRegionCEN", "FAZ_CENTRO"},
                                                           {"ppRegionDIR", "FAZ_DIREITA"}};
    for (const auto& [region, field] : regions) {
        if (report::Item* item = m_relatorio.layout().findItem(QString::fromLatin1(region)))
            item->visible = flag(field);
    }
}

void AnnexModule::sqlHeader(const QString& instruction, const QString& model) {
    m_context.dmTce.SQL_ANEXOS(instruction, model);
}

void AnnexModule::sqlStatement(const QString& sql) {
    m_context.dmTce.SQL_ANEXOS(sql);
}

void AnnexModule::sqlShow() {
    m_context.dmTce.SQL_ANEXOS();
}

void AnnexModule::print() {
    if (m_context.installDevices)
        m_context.installDevices(m_relatorio);
    data::Interaction& ui = m_context.ui;
    m_relatorio.setLayoutProgress(
        report::LayoutProgress{[&ui](int pages) { ui.pleaseWaitProgress(pages); },
                               [&ui] {
                                   return ui.cancelRequested();
                               }});
    report::ImprimeRelatorio(m_relatorio);
}

} // namespace qarvel::annexes
