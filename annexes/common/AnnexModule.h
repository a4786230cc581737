#pragma once

#include "annexes/common/AnnexDeclaration.h"
#include "annexes/common/HandOver.h"
#include "annexes/common/ModuleContext.h"
#include "annexes/common/SqlFragment.h"
#include "annexes/common/StatementTemplate.h"
#include "report/core/MemoryDataSource.h"
#include "report/core/Report.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qarvel::data {
struct RunContext;
}

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

// One annex: its declaration, the report with the built-in layout, the datasets the
// declaration names and the fields the generation flow hands over. Imprimir() runs the shared
// sequence; a module adds only what is genuinely its own through the hooks below.
class AnnexModule : public HandOver {
public:
    AnnexModule(ModuleContext& context, AnnexDeclaration declaration);
    virtual ~AnnexModule();
    AnnexModule(const AnnexModule&) = delete;
    AnnexModule& operator=(const AnnexModule&) = delete;

    const AnnexDeclaration& declaration() const { return m_declaration; }
    report::Report& relatorio() { return m_relatorio; }
    const report::Report& relatorio() const { return m_relatorio; }

    // Lists the header, opens every declared statement in order, runs beforePrint(), fills the
    // header and signatures, prints, and shows the listing. Database errors propagate; a layout
    // the user stops in the please-wait window throws report::LayoutCancelled.
    void Imprimir();
    // Opens every declared statement in order and keeps what it ran in statementsRun();
    // `opened` gets each statement's index in statementsRun() as soon as its dataset is open.
    void openStatements(const std::function<void(int)>& opened = {});
    // Opens the datasets and runs beforePrint() as Imprimir does, without listing or printing,
    // so that figures read from them are the ones a printing shows; false when the module
    // would print nothing.
    bool openWithoutPrinting();
    // The lines the last printing laid out (see history::printedLines), without the page
    // headers and footers and the provenance note.
    const QStringList& printedLines() const { return m_printedLines; }
    // False when the last Imprimir printed nothing (the module told the user why).
    bool printed() const { return m_printed; }

    // The questions the module asks after the output settings, each with its id; the run
    // context holds what CONFIG.INI set.
    virtual void askQuestions(data::Interaction& ui, const data::RunContext& run);

    dataset::Dataset& dataset(const QString& name);
    const dataset::Dataset& dataset(const QString& name) const;
    // The rows the report lists, for the command line's table; null when there is none.
    const dataset::Dataset* mainDataset() const;

    // Every statement for the fields handed over, by dataset, in opening order. A module
    // whose statements follow rows it reads (rule tables) adds those it would build.
    virtual std::vector<std::pair<QString, QString>> statements() const;
    // The statements the last Imprimir ran, in order.
    const QStringList& statementsRun() const { return m_statementsRun; }

    // Names the declaration and the layout use that do not resolve, one line each: pipelines,
    // fields of data items, group breaks and lookups against the open datasets, and, when
    // `itemsToo`, the layout items that handlers and labels name.
    QStringList nameProblems(bool itemsToo) const;

    // Last day of a month (December rolls into January of the next year).
    static QDate lastDayOfMonth(int month, int year);
    // First day of a month's range; January starts on the 2nd.
    static QDate rangeStart(int month, int year);

protected:
    // Values of the placeholders the module's statements use besides the shared ones: "${m}"
    // (the month), "${ANO}" (the exercise year), "${F:prefix}" and "${F:prefix:table}" (the
    // selection as an AND-list), "${W:prefix}" and "${W:prefix:table}" (as a WHERE-list).
    virtual void addStatementValues(StatementValues& values) const;
    // After the datasets are open, before the header; false prints nothing (the module has
    // told the user why).
    virtual bool beforePrint();
    // Fills the header labels the declaration names.
    virtual void fillHeader();
    // The title line: the entity's name, else the client's, replaced by the link group's name
    // when a link group is chosen.
    virtual QString headerName() const;

    ModuleContext& context() { return m_context; }
    const ModuleContext& context() const { return m_context; }
    data::TDmTCE& dmTce() { return m_context.dmTce; }
    const data::TDmTCE& dmTce() const { return m_context.dmTce; }
    const format::Formatter& formatter() const { return m_context.formatter; }

    // The selection as SQL conditions, each preceded by " AND ": the entity's code on
    // `entityTable`.EMPRESA, the link group and code by prefix on `prefix`.
    SqlFragment filterAndList(const QString& prefix, const QString& entityTable) const;
    // The same conditions as a WHERE-list: " WHERE " before the first, " AND " before the others.
    SqlFragment filterWhereList(const QString& prefix, const QString& entityTable) const;

    // Upper-case city, ", " and the last day of the month in the long form.
    QString placeLine() const;
    // Sets a label of the layout; labels missing from a redesigned layout are skipped.
    void setLabel(const QString& item, const QString& text);
    // Runs a select on the accounting connection into a dataset, replacing its rows.
    void open(dataset::Dataset& dataset, const QString& sql);
    // Runs a select the module builds while printing (from rows it read), kept with the
    // statements run and listed in SQL mode as the declared ones are.
    fb::ResultSet runStatement(const QString& sql);

private:
    std::vector<SqlFragment> selectionConditions(const QString& prefix,
                                                 const QString& entityTable) const;
    void createDatasets();
    void bindReport();
    StatementValues statementValues(const StatementTemplate& statement) const;
    QString buildStatement(const DatasetDecl& decl) const;
    void applySignatures();
    void listHeader();
    void listStatement(int index);
    void print();
    // Keeps the printed lines and adds the provenance note to the pages and the PDF's
    // information: program version, rules year, selection, the data read and the identity of
    // what the pages print.
    void finishPages(report::PageSet& pages);
    QString dataCutOff();

    ModuleContext& m_context;
    AnnexDeclaration m_declaration;
    report::Report m_relatorio;
    report::MemoryDataSource m_observation;
    std::vector<std::unique_ptr<dataset::Dataset>> m_datasets;
    QStringList m_statementsRun;
    std::vector<int> m_listingEnds; // statements after which the listing window shows
    bool m_printed = false;
    QStringList m_printedLines;
    QString m_dataCutOff;
};

} // namespace qarvel::annexes
