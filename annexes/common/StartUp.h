#pragma once

#include "data/Configuration.h"
#include "data/Interaction.h"
#include "data/RunContext.h"
#include "data/TDmTCE.h"
#include "data/Tdm.h"
#include "data/firebird/Attachment.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace qarvel::annexes {

// The scripts run against the accounting database at every start.
struct InstallationScripts {
    QString procedures;
    QString rules2020; // run after the procedures when the exercise is 2020
};

// The database work of the main window's creation: connecting, the script connection, the ERRO
// exception, the client row and the installation of the procedures.
class StartUp {
public:
    StartUp(data::Tdm& dm, data::TDmTCE& dmTce);
    ~StartUp();

    // Opens the accounting connection; its checks may end the program.
    void connect();
    // Connects the script database named by "ano" of VORN.INI.
    void connectScriptDatabase();
    // Creates the exception ERRO when the database lacks it (or finds the one another
    // workstation created at the same moment).
    void ensureErroException();
    // Reads the exercise year, the client's city and the client's name from CADCLI.
    void readClient(data::RunContext& context);
    // Installs the procedures (and, for 2020, the rule rows) through the script connection as
    // one unit, skipped when the installed procedures are this script's and retried on a
    // conflict with another workstation. A failure leaves the database as it was and throws
    // fb::FirebirdError with the Portuguese explanation in front of the database's text.
    void installProcedures(int exerciseYear, const InstallationScripts& scripts);

    QString scriptDatabasePath() const;

private:
    void runScripts(int exerciseYear, const InstallationScripts& scripts);

    data::Tdm& m_dm;
    data::TDmTCE& m_dmTce;
    std::unique_ptr<fb::Attachment> m_scriptDatabase;
};

// The month selected when the window shows: January in January of the exercise year, the
// previous month later in that year, December for a past exercise, none (-1) for a future one.
int defaultMonthIndex(int exerciseYear, const QDate& today);

// The month-change logic: reads MEXER again and computes the last day of the month. With no
// month selected (index -1) the date does not convert and a conversion error is thrown.
void changeMonth(data::TDmTCE& dmTce, data::RunContext& context, int monthIndex);

// The entity box items: an empty first item, then "<code #00> - <name>" per TABEMPRESA row.
QStringList entityItems(data::TDmTCE& dmTce);

// The entity code of a box item: everything before " - ", however many digits.
QString entityCode(const QString& item);

// The entity-change logic for a box item.
void changeEntity(data::TDmTCE& dmTce, data::RunContext& context, const QString& item);

// The payment-apportionment notice: false when the user chose to stop.
bool apportionmentConfirmed(data::Tdm& dm, data::Interaction& ui);

} // namespace qarvel::annexes
