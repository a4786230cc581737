#pragma once

#include "dataset/FieldType.h"
#include "report/core/PrintContext.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::annexes {

class AnnexModule;

// Behaviour written as member functions of a module, bound by the declaration and applied to
// the module that prints.
using CalcBinding = std::function<void(AnnexModule&, dataset::Dataset&)>;
using TextBinding = std::function<void(AnnexModule&, QString&, const report::PrintContext&)>;
using BandBinding = std::function<void(AnnexModule&, report::BandContext&)>;

// Field definitions as the declarations write them.
dataset::FieldDef textField(const char* name, int size);
dataset::FieldDef integerField(const char* name);
dataset::FieldDef moneyField(const char* name);
dataset::FieldDef floatField(const char* name);
dataset::FieldDef dateField(const char* name);

// A lookup field: `field` takes `result` of the row of `dataset` whose `lookupKey` equals this
// row's `key`.
struct LookupDecl {
    dataset::FieldDef field;
    QString key;
    QString dataset;
    QString lookupKey;
    QString result;
};

// One dataset of a module. A dataset opened from a statement reads the file
// "<module>/<name>.sql" of the statement resources.
struct DatasetDecl {
    QString name;
    bool fromStatement = true;
    QString listingComment;                // printed before the statement in the SQL listing
    std::vector<dataset::FieldDef> fields; // persistent data fields; else the result's columns
    std::vector<LookupDecl> lookups;
    std::vector<dataset::FieldDef> calculated;
    CalcBinding onCalc;
    // The listing window shows after this statement; the next ones start a listing of their own.
    bool endsListing = false;

    DatasetDecl& withFields(std::initializer_list<dataset::FieldDef> defs);
    DatasetDecl& endListing();
    DatasetDecl& lookup(const dataset::FieldDef& field, const QString& key, const QString& dataset,
                        const QString& lookupKey, const QString& result);
    // Calculated fields filled per row by a member function of the module.
    template <typename Module>
    DatasetDecl& calculate(std::initializer_list<dataset::FieldDef> defs,
                           void (Module::*handler)(dataset::Dataset&)) {
        calculated.insert(calculated.end(), defs);
        onCalc = [handler](AnnexModule& module, dataset::Dataset& row) {
            (static_cast<Module&>(module).*handler)(row);
        };
        return *this;
    }
};

// The statements a module with faster equivalents of its original statements runs: its grouped
// ones, or the original text, kept as the reference the grouped ones are checked against.
enum class StatementSet { Grouped, Reference };

// Which entity code the signature block is looked up with.
enum class SignatureEntity {
    Selected,    // the selected entity as it is; empty keeps the stored settings unfiltered
    ZeroWhenAll, // "0" when no entity is selected
    None,        // the annex prints no signatures
};

// The header labels the shared sequence fills; an empty name leaves that label alone.
struct HeaderDecl {
    QString nameLabel = QStringLiteral("Nome");    // headerName()
    QString monthLabel = QStringLiteral("MesRef"); // MES + "/" + exercise year
    QString placeLabel = QStringLiteral("Cidade"); // placeLine()
};

// Everything fixed about an annex module, stated as data: where its layout and statements
// are, its datasets in opening order, what feeds the report and the shared header, signature
// and listing choices. The behaviour that is genuinely code stays in the module's overrides and
// in the member functions bound here.
struct AnnexDeclaration {
    AnnexDeclaration(QString module, QString templateFile);

    QString module;       // the class name; names the folder of its statements
    QString templateFile; // "QARVEL_05.RTM": built in as ":/layouts/<file>"; the template
                          // folder's file of that name replaces it
    QString listingInstruction;
    QString listingModel;
    bool listingAfterPrint = false;                 // header and statements listed after printing
    QString entityTable = QStringLiteral("DESDIS"); // the table whose EMPRESA the filter tests
    std::deque<DatasetDecl> datasets;               // in opening order; references stay valid
    QString mainDataset;                            // the rows of the CSV export
    std::vector<std::pair<QString, QString>> pipelines; // report pipeline -> dataset
    QStringList zeroWhenEmpty; // money items whose empty text prints "0,00"
    std::vector<std::pair<QString, TextBinding>> textHandlers;
    std::vector<std::pair<QString, BandBinding>> bandHandlers; // before print of a band
    HeaderDecl header;
    SignatureEntity signatures = SignatureEntity::Selected;

    QString builtInTemplate() const { return QStringLiteral(":/layouts/") + templateFile; }
    QString statementResource(const QString& dataset) const;

    void listing(const QString& instruction, const QString& model);
    // Declares a dataset opened from its statement file.
    DatasetDecl& statement(const QString& name, const QString& listingComment = QString());
    // Declares a dataset the module fills itself (from a file, say).
    DatasetDecl& filled(const QString& name);
    // The dataset that feeds `pipeline` and is exported as the annex's rows.
    void main(const QString& dataset, const QString& pipeline);
    void pipeline(const QString& pipeline, const QString& dataset);
    const DatasetDecl* find(const QString& dataset) const;

    template <typename Module>
    void onGetText(const QString& item,
                   void (Module::*handler)(QString&, const report::PrintContext&)) {
        textHandlers.emplace_back(
            item, [handler](AnnexModule& module, QString& text, const report::PrintContext& c) {
                (static_cast<Module&>(module).*handler)(text, c);
            });
    }
    template <typename Module>
    void onBeforePrint(const QString& band, void (Module::*handler)(report::BandContext&)) {
        bandHandlers.emplace_back(band,
                                  [handler](AnnexModule& module, report::BandContext& context) {
                                      (static_cast<Module&>(module).*handler)(context);
                                  });
    }
};

} // namespace qarvel::annexes
