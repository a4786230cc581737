/*
 * Opens annex modules for their figures without printing them, each at most once per key, and runs
 * a check's own SELECTs at most once, keeping both for the object's life. Every call to annex or
 * select records the statements it rests on, so takeStatements, called between checks, gives each
 * check just the statements it read, even from modules or results an earlier check opened. The
 * constructor switches off the SQL listing and the destructor restores the saved value.
 */
#include "checks/AnnexData.h"

#include "annexes/CommandTable.h"
#include "data/error/Errors.h"
#include "dataset/Dataset.h"

namespace qarvel::checks {

// m_quiet is declared before m_context, so it already exists when m_context takes it in place of
// the context's own interaction.
AnnexData::AnnexData(annexes::ModuleContext& context, const data::RunContext& run,
                     const annexes::Selection& selection)
    : m_quiet(context.ui), m_context{context.dm, context.dmTce, m_quiet, context.formatter,
                                     {},         nullptr},
      m_run(run), m_selection(selection), m_savedSqlTag(context.dmTce.SQL_TAG) {
    // The listing of SQL mode belongs to the annexes the user prints; a check lists its
    // statements with its result instead.
    context.dmTce.SQL_TAG = 0;
}

AnnexData::~AnnexData() {
    m_context.dmTce.SQL_TAG = m_savedSqlTag;
}

annexes::AnnexModule& AnnexData::annex(const QString& code, bool allEntities) {
    // The trailing asterisk keeps the all-entities module apart from the selection's: "04_IN13"
    // and "04_IN13*" can both be open at once.
    const QString key = code + (allEntities ? QStringLiteral("*") : QString());
    auto found = m_modules.find(key);
    if (found == m_modules.end()) {
        const auto& table = annexes::commandTable();
        const auto command = std::find_if(table.begin(), table.end(), [&code](const auto& c) {
            // Only commands that have a module factory can match; a code published without one
            // counts as absent.
            return c.publicationCode == code && c.module;
        });
        if (command == table.end())
            throw data::AppError(data::AppError::Kind::Other,
                                 QStringLiteral("A verificação precisa do anexo %1, que esta "
                                                "versão não tem.")
                                     .arg(code));
        data::RunContext run = m_run;
        if (allEntities) {
            run.VarEntidade.clear();
            run.VarEntidadeNome.clear();
        }
        std::unique_ptr<annexes::AnnexModule> module = command->module(m_context);
        static_cast<annexes::HandOver&>(*module) =
            annexes::GenerationFlow::handOver(*command, m_selection, run, QString());
        module->openWithoutPrinting();
        found = m_modules.emplace(key, std::move(module)).first;
    }
    // Recorded on every call, not only on opening, because takeStatements empties the list between
    // checks.
    use(found->second->statementsRun());
    return *found->second;
}

const fb::ResultSet& AnnexData::select(const QString& sql) {
    auto found = m_selects.find(sql);
    if (found == m_selects.end())
        found = m_selects.emplace(sql, m_context.dm.Conexao.select(sql)).first;
    use({sql});
    return found->second;
}

format::Money AnnexData::total(dataset::Dataset& rows, const QString& field,
                               const std::function<bool(dataset::Dataset&)>& keep) {
    format::Money sum;
    if (!rows.active())
        return sum;
    // An inactive dataset sums to zero; otherwise the walk leaves the cursor at the end.
    for (rows.first(); !rows.eof(); rows.next()) {
        if (!keep || keep(rows))
            sum += rows.fieldByName(field).asMoney();
    }
    return sum;
}

void AnnexData::use(const QStringList& statements) {
    for (const QString& sql : statements) {
        if (!m_used.contains(sql))
            m_used << sql;
    }
}

QStringList AnnexData::takeStatements() {
    QStringList used;
    used.swap(m_used);
    return used;
}

} // namespace qarvel::checks
