#pragma once

#include "annexes/common/ModuleContext.h"
#include "report/core/MemoryDataSource.h"
#include "report/core/Report.h"

#include <QDate>
#include <QString>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

// The common part of every annex module: the report with its built-in layout, the fields the
// generation flow hands over, the filter builder, the period helpers, the header and place
// texts, the signature block and the observation pipeline. A module builds its statements,
// opens its datasets and prints in Imprimir().
class AnnexModule {
public:
    AnnexModule(ModuleContext& context, const QString& builtInLayout);
    virtual ~AnnexModule();
    AnnexModule(const AnnexModule&) = delete;
    AnnexModule& operator=(const AnnexModule&) = delete;

    report::Report& relatorio() { return m_relatorio; }
    virtual void Imprimir() = 0;
    // The rows the report lists, for the command line's table; null when there is none.
    virtual const dataset::Dataset* mainDataset() const { return nullptr; }

    // Fields handed over by the generation flow.
    int Tag = 0;
    QString ENTIDADE;
    QString ENTIDADE_NOME;
    QString VINGRUPO;
    QString VINCODIGO;
    QString LGRUPO;
    QString MES;
    QString NOMEMES;
    QDate DTFIM;
    QString VarOrdenaDespesaNome;
    QString VarOrdenaDespesaCargo;
    // Answers of the annexes that ask something.
    int VarTC02Ordem = 0;
    QString ImpZeradas;
    QString ImpRemanejamento;

    // The selection as SQL conditions, each preceded by " AND ": the entity's code on
    // `entityTable`.EMPRESA, the link group and code by prefix on `prefix`.
    QString filterAndList(const QString& entityTable, const QString& prefix) const;
    // The same conditions as a WHERE-list: " WHERE " before the first, " AND " before the others.
    QString filterWhereList(const QString& entityTable, const QString& prefix) const;

    // Last day of a month (December rolls into January of the next year).
    static QDate lastDayOfMonth(int month, int year);
    // First day of a month's range; January starts on the 2nd.
    static QDate rangeStart(int month, int year);

protected:
    ModuleContext& context() { return m_context; }
    data::TDmTCE& dmTce() { return m_context.dmTce; }
    const format::Formatter& formatter() const { return m_context.formatter; }

    // The title line: the entity's name, else the client's, replaced by the link group's name
    // when a link group is chosen.
    QString headerName() const;
    // Upper-case city, ", " and the last day of the month in the long form.
    QString placeLine() const;
    // Sets a label of the layout; labels missing from a redesigned layout are skipped.
    void setLabel(const QString& item, const QString& text);
    // Money texts left empty print "0,00".
    void zeroWhenEmpty(const QStringList& items);
    // Loads the signature settings of an entity and shows each signature region by its flag;
    // without a row for the entity the user gets a notice and the report prints unsigned.
    void applySignatures(const QString& entityCode);

    // The SQL-mode listing.
    void sqlHeader(const QString& instruction, const QString& model);
    void sqlStatement(const QString& sql);
    void sqlShow();

    // Prints to the device the flow set on the report, telling the please-wait window the pages
    // laid out; throws report::LayoutCancelled when the user stops it there.
    void print();

private:
    ModuleContext& m_context;
    report::Report m_relatorio;
    report::MemoryDataSource m_observation;
};

} // namespace qarvel::annexes
