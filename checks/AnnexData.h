#pragma once

#include "annexes/common/AnnexModule.h"
#include "annexes/common/GenerationFlow.h"
#include "checks/QuietInteraction.h"
#include "data/RunContext.h"
#include "data/format/Money.h"

#include <QStringList>

#include <map>
#include <memory>

namespace qarvel::checks {

// The annexes of a month opened for their figures, each once: created by the command table's
// factory, handed the selection as the generation flow hands it, opened through the code that
// prints them, never printed. Records the statements each check reads, for its drill-down.
class AnnexData {
public:
    AnnexData(annexes::ModuleContext& context, const data::RunContext& run,
              const annexes::Selection& selection);
    ~AnnexData();
    AnnexData(const AnnexData&) = delete;
    AnnexData& operator=(const AnnexData&) = delete;

    // The opened module of the command published under `code`; `allEntities` opens it for
    // every entity whatever the selection.
    annexes::AnnexModule& annex(const QString& code, bool allEntities = false);
    // A statement of the check's own (no annex prints it), kept with the drill-down; each
    // statement runs once.
    const fb::ResultSet& select(const QString& sql);

    // Sum of a money field over a dataset's rows that `keep` accepts (all when empty).
    static format::Money total(dataset::Dataset& rows, const QString& field,
                               const std::function<bool(dataset::Dataset&)>& keep = {});

    // The statements read since the last call, in order, each once.
    QStringList takeStatements();

    const data::RunContext& run() const { return m_run; }
    const annexes::Selection& selection() const { return m_selection; }
    int year() const { return m_run.ANO; }
    const format::Formatter& formatter() const { return m_context.formatter; }
    int month() const { return m_selection.monthIndex + 1; }

private:
    void use(const QStringList& statements);

    QuietInteraction m_quiet;
    annexes::ModuleContext m_context;
    data::RunContext m_run;
    annexes::Selection m_selection;
    int m_savedSqlTag;
    std::map<QString, std::unique_ptr<annexes::AnnexModule>> m_modules;
    std::map<QString, fb::ResultSet> m_selects;
    QStringList m_used;
};

} // namespace qarvel::checks
