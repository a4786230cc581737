/*
 * Drives one annex from its declaration to the printed report. The constructor loads the built-in
 * layout and creates each declared dataset with its fields, lookups and calculated fields. It then
 * binds pipelines, text handlers and band handlers that call back into this module. Imprimir fills
 * each statement template with the selection filters and opens the datasets in declared order. It
 * lists the SQL either as it runs or after printing, checks the layout's fields, fills the header
 * and signatures, and prints. The page finisher then adds a provenance margin note and the hash of
 * the printed lines.
 */
#include "annexes/common/AnnexModule.h"

#include "annexes/common/NameCheck.h"
#include "data/CommonRoutines.h"
#include "data/SignatureCheck.h"
#include "data/error/Errors.h"
#include "data/firebird/FirebirdError.h"
#include "dataset/Dataset.h"
#include "dataset/SqlFill.h"
#include "history/PrintedLines.h"
#include "report/core/MarginNote.h"
#include "report/core/ReportRoutines.h"

#include <QCoreApplication>

#include <algorithm>

namespace qarvel::annexes {

namespace {

const QString kObservationPipeline = QStringLiteral("Pipeline_obs");
const QString kSignaturePipeline = QStringLiteral("DBPAssinatura");
const QString kProvenanceItem = QStringLiteral("QarvelProcedencia");

// "F:prefix" or "F:prefix:table" split into its parts; false for other placeholders.
bool filterPlaceholder(const QString& name, QChar kind, QString& prefix, QString& table) {
    // "F:" alone is too short and is rejected. "F:VIN" gives prefix VIN and an empty table,
    // "F:VIN:EMP" gives table EMP, and "F:a:b:c" has three parts and is not a filter.
    if (name.size() < 3 || name[0] != kind || name[1] != u':')
        return false;
    const QStringList parts = name.mid(2).split(u':');
    if (parts.size() > 2)
        return false;
    prefix = parts[0];
    table = parts.value(1);
    return true;
}

} // namespace

AnnexModule::AnnexModule(ModuleContext& context, AnnexDeclaration declaration)
    : m_context(context), m_declaration(std::move(declaration)), m_relatorio(context.formatter),
      m_observation(QStringList{QStringLiteral("OBS")}) {
    m_relatorio.loadTemplate(m_declaration.builtInTemplate());
    // Order matters here: bindReport looks datasets up by name and throws on a missing one, so the
    // datasets must exist first.
    createDatasets();
    bindReport();
    m_relatorio.setPageFinisher([this](report::PageSet& pages) { finishPages(pages); });
}

AnnexModule::~AnnexModule() = default;

void AnnexModule::createDatasets() {
    // All datasets are created before any field is added, because a lookup field keeps a pointer
    // to its source dataset, which may be declared later. The unique_ptr storage keeps those
    // pointers stable as the vector grows.
    for (const DatasetDecl& decl : m_declaration.datasets)
        m_datasets.push_back(std::make_unique<dataset::Dataset>(decl.name));
    for (std::size_t i = 0; i < m_datasets.size(); ++i) {
        // Declarations and datasets share indices, since the loop above filled them in the same
        // order.
        const DatasetDecl& decl = m_declaration.datasets[i];
        dataset::Dataset& target = *m_datasets[i];
        for (const dataset::FieldDef& def : decl.fields)
            target.addField(def);
        for (const LookupDecl& lookup : decl.lookups)
            target.addLookupField(lookup.field,
                                  dataset::LookupDef{lookup.key, &dataset(lookup.dataset),
                                                     lookup.lookupKey, lookup.result});
        for (const dataset::FieldDef& def : decl.calculated)
            target.addCalculatedField(def);
        if (decl.onCalc)
            target.onCalcFields = [this, calc = decl.onCalc](dataset::Dataset& row) {
                // The bound member function runs on this module. The declaration's static_cast
                // assumes this object is of the class that declared the handler.
                calc(*this, row);
            };
    }
}

void AnnexModule::bindReport() {
    for (const auto& [pipeline, name] : m_declaration.pipelines)
        m_relatorio.setPipeline(pipeline, &dataset(name));
    m_relatorio.setPipeline(kObservationPipeline, &m_observation);
    m_relatorio.setPipeline(kSignaturePipeline, &m_context.dmTce.CdsAssinatura);
    report::ReportEvents& events = m_relatorio.events();
    for (const QString& item : m_declaration.zeroWhenEmpty) {
        events.onGetText(item, [](QString& text, const report::PrintContext&) {
            if (text.isEmpty())
                text = QStringLiteral("0,00");
        });
    }
    for (const auto& [item, handler] : m_declaration.textHandlers) {
        events.onGetText(
            item, [this, handler = handler](QString& text, const report::PrintContext& context) {
                handler(*this, text, context);
            });
    }
    for (const auto& [band, handler] : m_declaration.bandHandlers) {
        events.onBeforePrint(band, [this, handler = handler](report::BandContext& context) {
            handler(*this, context);
        });
    }
}

dataset::Dataset& AnnexModule::dataset(const QString& name) {
    for (const auto& candidate : m_datasets) {
        if (candidate->name().compare(name, Qt::CaseInsensitive) == 0)
            return *candidate;
    }
    // Lookups are case-insensitive and the first match wins. A missing name throws an AppError
    // that names the module and the dataset.
    throw data::AppError(data::AppError::Kind::Other,
                         QStringLiteral("O anexo %1 não tem o conjunto de dados %2.")
                             .arg(m_declaration.module, name));
}

const dataset::Dataset& AnnexModule::dataset(const QString& name) const {
    // Reuses the non-const search, which only reads, so casting away const changes nothing.
    return const_cast<AnnexModule*>(this)->dataset(name);
}

const dataset::Dataset* AnnexModule::mainDataset() const {
    // Null when the declaration names no main dataset.
    return m_declaration.mainDataset.isEmpty() ? nullptr : &dataset(m_declaration.mainDataset);
}

// Default hooks for derived modules: no questions, no extra statement values, and printing goes
// ahead unless beforePrint is overridden to return false.
void AnnexModule::askQuestions(data::Interaction&, const data::RunContext&) {}

void AnnexModule::addStatementValues(StatementValues&) const {}

bool AnnexModule::beforePrint() {
    return true;
}

StatementValues AnnexModule::statementValues(const StatementTemplate& statement) const {
    StatementValues values;
    // Every statement gets Tag as "m". It also gets "ANO" only when Mexer parses as an integer, so
    // a non-numeric year leaves ANO unset.
    values.insert(QStringLiteral("m"), SqlFragment::number(Tag));
    bool yearOk = false;
    const int year = m_context.dmTce.Mexer.toInt(&yearOk);
    if (yearOk)
        values.insert(QStringLiteral("ANO"), SqlFragment::number(year));
    // Only placeholders the statement uses get filter values. "F:V" gets the AND list on prefix V
    // and the declared entity table, and "W:V:T" gets the WHERE list on table T.
    for (const QString& name : statement.placeholders()) {
        QString prefix;
        QString table;
        if (filterPlaceholder(name, u'F', prefix, table))
            values.insert(
                name, filterAndList(prefix, table.isEmpty() ? m_declaration.entityTable : table));
        else if (filterPlaceholder(name, u'W', prefix, table))
            values.insert(
                name, filterWhereList(prefix, table.isEmpty() ? m_declaration.entityTable : table));
    }
    // The derived module's values go in after the shared ones.
    addStatementValues(values);
    return values;
}

QString AnnexModule::buildStatement(const DatasetDecl& decl) const {
    // The statement file is loaded on every call, so statements() and openStatements() each read
    // it again.
    const StatementTemplate statement =
        StatementTemplate::load(m_declaration.statementResource(decl.name));
    return statement.fill(statementValues(statement));
}

std::vector<std::pair<QString, QString>> AnnexModule::statements() const {
    std::vector<std::pair<QString, QString>> result;
    for (const DatasetDecl& decl : m_declaration.datasets) {
        // Filled datasets have no statement and are skipped.
        if (decl.fromStatement)
            result.emplace_back(decl.name, buildStatement(decl));
    }
    return result;
}

void AnnexModule::open(dataset::Dataset& target, const QString& sql) {
    target.close();
    dataset::fillFromResult(target, m_context.dm.Conexao.select(sql));
}

fb::ResultSet AnnexModule::runStatement(const QString& sql) {
    // Statements a module runs itself join the same list as the declared ones. They are listed at
    // once unless the declaration lists after printing.
    fb::ResultSet result = m_context.dm.Conexao.select(sql);
    m_statementsRun << sql;
    if (!m_declaration.listingAfterPrint)
        listStatement(int(m_statementsRun.size()) - 1);
    return result;
}

void AnnexModule::listStatement(int index) {
    // Each statement goes to the SQL listing. At an index recorded as a listing end, the call with
    // no arguments follows, which is where the declaration's endsListing asks the listing window
    // to show.
    m_context.dmTce.SQL_ANEXOS(m_statementsRun[index]);
    if (std::find(m_listingEnds.begin(), m_listingEnds.end(), index) != m_listingEnds.end())
        m_context.dmTce.SQL_ANEXOS();
}

void AnnexModule::openStatements(const std::function<void(int)>& opened) {
    // Both lists are reset, so indices count from zero for this run only. The listed text is the
    // listing comment followed by the SQL, while runStatement adds bare SQL.
    m_statementsRun.clear();
    m_listingEnds.clear();
    for (const DatasetDecl& decl : m_declaration.datasets) {
        if (!decl.fromStatement)
            continue;
        const QString sql = buildStatement(decl);
        open(dataset(decl.name), sql);
        m_statementsRun << decl.listingComment + sql;
        const int index = int(m_statementsRun.size()) - 1;
        if (decl.endsListing)
            m_listingEnds.push_back(index);
        if (opened)
            opened(index);
    }
}

bool AnnexModule::openWithoutPrinting() {
    // Opens the datasets and runs the module's preparation, with no header, listing or print, and
    // returns beforePrint's answer.
    openStatements();
    return beforePrint();
}

void AnnexModule::Imprimir() {
    // Reset first, so a print that is skipped or throws leaves m_printed false.
    m_printed = false;
    // A fresh one-row source replaces the observation text of the previous run.
    m_observation = report::MemoryDataSource(QStringList{QStringLiteral("OBS")});
    m_observation.append({observation});

    // When listing as opened, the header and each statement reach the listing as they run, so
    // statements opened before a failure are still listed. When listing after printing, nothing is
    // listed if opening or printing throws.
    const bool listAsOpened = !m_declaration.listingAfterPrint;
    if (listAsOpened) {
        listHeader();
        openStatements([this](int index) { listStatement(index); });
    } else {
        openStatements();
    }
    if (beforePrint()) {
        // A layout field the datasets lack stops the print with every problem listed, before the
        // header or signatures are touched.
        const QStringList problems = fieldProblems(m_relatorio);
        if (!problems.isEmpty())
            throw data::AppError(data::AppError::Kind::Other,
                                 QStringLiteral("O layout do relatório não combina com os dados "
                                                "do anexo:\n") +
                                     problems.join(u'\n'));
        fillHeader();
        applySignatures();
        // Stored before print so that finishPages can add it to the note.
        m_dataCutOff = dataCutOff();
        print();
        m_printed = true;
    }
    if (!listAsOpened) {
        listHeader();
        for (int i = 0; i < m_statementsRun.size(); ++i)
            listStatement(i);
    }
    m_context.dmTce.SQL_ANEXOS();
}

void AnnexModule::listHeader() {
    // A module without a listing model lists no header.
    if (!m_declaration.listingModel.isEmpty())
        m_context.dmTce.SQL_ANEXOS(m_declaration.listingInstruction, m_declaration.listingModel);
}

QStringList AnnexModule::nameProblems(bool itemsToo) const {
    // Gathers layout field, lookup and, when asked, item name problems without printing. Imprimir
    // itself checks only the fields.
    QStringList problems = fieldProblems(m_relatorio);
    problems += lookupProblems(*this);
    if (itemsToo)
        problems += itemProblems(m_relatorio, m_declaration);
    return problems;
}

std::vector<SqlFragment> AnnexModule::selectionConditions(const QString& prefix,
                                                          const QString& entityTable) const {
    std::vector<SqlFragment> conditions;
    // Each filter applies only when its selection is non-blank after trimming. The entity is
    // compared for equality on the entity table, while group and code match as prefixes through
    // LIKE on the prefix's table.
    if (!ENTIDADE.trimmed().isEmpty())
        conditions.push_back(SqlFragment::identifier(entityTable) +
                             SqlFragment::code(".EMPRESA = ") +
                             SqlFragment::quoted(ENTIDADE.trimmed()) + SqlFragment::code(" "));
    if (!VINGRUPO.trimmed().isEmpty())
        conditions.push_back(SqlFragment::identifier(prefix) +
                             SqlFragment::code(".VINGRUPO LIKE ") +
                             SqlFragment::likePrefix(VINGRUPO.trimmed()));
    if (!VINCODIGO.trimmed().isEmpty())
        conditions.push_back(SqlFragment::identifier(prefix) +
                             SqlFragment::code(".VINCODIGO LIKE ") +
                             SqlFragment::likePrefix(VINCODIGO.trimmed()));
    return conditions;
}

SqlFragment AnnexModule::filterAndList(const QString& prefix, const QString& entityTable) const {
    SqlFragment text;
    for (const SqlFragment& condition : selectionConditions(prefix, entityTable))
        text += SqlFragment::code(" AND ") + condition;
    return text;
}

SqlFragment AnnexModule::filterWhereList(const QString& prefix, const QString& entityTable) const {
    SqlFragment text;
    for (const SqlFragment& condition : selectionConditions(prefix, entityTable))
        text += (text.isEmpty() ? SqlFragment::code(" WHERE ") : SqlFragment::code(" AND ")) +
                condition;
    return text;
}

QDate AnnexModule::lastDayOfMonth(int month, int year) {
    // The day is DiasDoMes's count for that month and year, so the date is that month's last day.
    return QDate(year, month, data::DiasDoMes(month, year));
}

QDate AnnexModule::rangeStart(int month, int year) {
    // January starts on the 2nd and every other month on the 1st: (1, 2024) gives 2 January, and
    // (3, 2024) gives 1 March.
    return QDate(year, month, month == 1 ? 2 : 1);
}

QString AnnexModule::headerName() const {
    // Uses the entity name when one is set, returned untrimmed. Otherwise it uses the client name
    // when no group is selected, or LGRUPO for a group selection.
    if (!ENTIDADE_NOME.trimmed().isEmpty())
        return ENTIDADE_NOME;
    return VINGRUPO.trimmed().isEmpty() ? m_context.dmTce.NomeCli : LGRUPO;
}

QString AnnexModule::placeLine() const {
    return m_context.dmTce.CidadeCli.toUpper() + QStringLiteral(", ") +
           m_context.formatter.formatDate(QStringLiteral("DD \"de\" MMMMM \"de\" YYYY"), DTFIM);
}

void AnnexModule::fillHeader() {
    const HeaderDecl& header = m_declaration.header;
    if (!header.nameLabel.isEmpty())
        setLabel(header.nameLabel, headerName());
    if (!header.monthLabel.isEmpty())
        setLabel(header.monthLabel, MES + u'/' + m_context.dmTce.Mexer);
    if (!header.placeLabel.isEmpty())
        setLabel(header.placeLabel, placeLine());
}

void AnnexModule::setLabel(const QString& item, const QString& text) {
    // A label missing from the layout is skipped, so one header declaration can serve layouts that
    // lack some of its labels.
    if (report::Item* label = m_relatorio.layout().findItem(item))
        label->text = text;
}

void AnnexModule::applySignatures() {
    if (m_declaration.signatures == SignatureEntity::None)
        return;
    // ZeroWhenAll turns a blank entity into "0". Selected passes ENTIDADE untrimmed, even when it
    // is blank.
    const QString entity =
        m_declaration.signatures == SignatureEntity::ZeroWhenAll && ENTIDADE.trimmed().isEmpty()
            ? QStringLiteral("0")
            : ENTIDADE;
    data::TDmTCE& tce = m_context.dmTce;
    tce.VerificaAssinatura(entity);
    const dataset::Dataset& signatures = tce.CdsAssinatura;
    // An inactive or empty signature set only warns. Printing goes on with all three regions
    // hidden, because flag then returns false.
    if (!signatures.active() || signatures.eof())
        m_context.ui.notice(QStringLiteral("Atenção"),
                            data::missingSignatureNotice(entity.trimmed()));
    const auto flag = [&signatures](const char* field) {
        return signatures.active() && !signatures.eof() &&
               signatures.value(QString::fromLatin1(field)).toBool();
    };
    const std::pair<const char*, const char*> regions[] = {{"ppRegionESQ", "FAZ_ESQUERDA"},
                                                           {"ppRegionCEN", "FAZ_CENTRO"},
                                                           {"ppRegionDIR", "FAZ_DIREITA"}};
    // Each region shows only when its flag on the current signature row is true; a region missing
    // from the layout is skipped.
    for (const auto& [region, field] : regions) {
        if (report::Item* item = m_relatorio.layout().findItem(QString::fromLatin1(region)))
            item->visible = flag(field);
    }
}

QString AnnexModule::dataCutOff() {
    // The newest posting the connection sees: an edit of the month's data after it shows as a
    // later number on the next printing.
    try {
        // The highest posting key and the row count: N 5120 and Q 5000 give "último lançamento nº
        // 5120 de 5000".
        const fb::ResultSet rows = m_context.dm.Conexao.select(
            QStringLiteral("SELECT MAX(PKCONDIA) AS N, COUNT(*) AS Q FROM CONDIA_TCE"));
        return QStringLiteral("último lançamento nº %1 de %2")
            .arg(rows.value(0, QStringLiteral("N")).toString(),
                 rows.value(0, QStringLiteral("Q")).toString());
    } catch (const fb::FirebirdError&) {
        // A Firebird error leaves the cut-off empty instead of stopping the print, and finishPages
        // then leaves it out of the note.
        return QString();
    }
}

void AnnexModule::finishPages(report::PageSet& pages) {
    QSet<QString> skipped = history::repeatingItems(m_relatorio.layout());
    // Repeating items and the margin note's own item are left out of the hashed lines, so the note
    // that carries the hash does not feed into it.
    skipped.insert(kProvenanceItem);
    m_printedLines = history::printedLines(pages, skipped);
    const QString hash = history::linesHash(m_printedLines);
    const QDateTime time =
        m_relatorio.printTime().isValid() ? m_relatorio.printTime() : QDateTime::currentDateTime();
    QStringList parts;
    parts
        << QStringLiteral("QARVEL %1").arg(QCoreApplication::applicationVersion()).trimmed()
        << QStringLiteral("regras %1").arg(m_context.dmTce.Mexer)
        << QStringLiteral("mês %1/%2").arg(Tag, 2, 10, QLatin1Char('0')).arg(m_context.dmTce.Mexer)
        << QStringLiteral("entidade ") +
               (ENTIDADE.trimmed().isEmpty() ? QStringLiteral("todas") : ENTIDADE.trimmed())
        << QStringLiteral("vínculo ") +
               (VINGRUPO.trimmed().isEmpty() && VINCODIGO.trimmed().isEmpty()
                    ? QStringLiteral("todos")
                    : VINGRUPO.trimmed() + u'/' + VINCODIGO.trimmed());
    QString data =
        QStringLiteral("dados lidos em ") + time.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (!m_dataCutOff.isEmpty())
        data += QStringLiteral(" (") + m_dataCutOff + u')';
    // Only the first 16 characters of the hash go into the note; the full hash goes into the PDF
    // subject.
    parts << data << QStringLiteral("documento ") + hash.left(16);
    const QString note = parts.join(QStringLiteral(" · "));
    report::PrintSettings& settings = m_relatorio.printSettings();
    settings.pdfKeywords = note;
    settings.pdfSubject = QStringLiteral("Linhas impressas (SHA-256): ") + hash;
    report::addMarginNote(pages, m_relatorio.layout().page, note, kProvenanceItem);
}

void AnnexModule::print() {
    // Installing devices is optional and happens only when the context provides an installer.
    if (m_context.installDevices)
        m_context.installDevices(m_relatorio);
    data::Interaction& ui = m_context.ui;
    // The layout's page count goes to the wait dialog, which is also asked whether to cancel. ui
    // is captured by reference, so it must outlive the layout run.
    m_relatorio.setLayoutProgress(
        report::LayoutProgress{[&ui](int pages) { ui.pleaseWaitProgress(pages); },
                               [&ui] {
                                   return ui.cancelRequested();
                               }});
    report::ImprimeRelatorio(m_relatorio);
}

} // namespace qarvel::annexes
