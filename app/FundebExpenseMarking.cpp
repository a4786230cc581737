/*
 * prepare reads the chart-of-accounts engine on the calling thread to build the marking statement,
 * then packs that statement with the main connection's attach parameters into a MarkingWork. On
 * the background thread, run() opens a new attachment and runs the statement there. cancel(),
 * called from another thread under the shared mutex, either stops run() before it starts the
 * statement or cancels the operation on the published attachment.
 */
#include "app/FundebExpenseMarking.h"

#include "data/firebird/Attachment.h"
#include "pcasp/EntityEngine.h"
#include "pcasp/FundebMarking.h"

#include <mutex>

namespace qarvel::app {

namespace {

// The marking statement on an attachment of its own: attachments are not shared between
// threads, and cancelling it stops only this statement.
class MarkingWork : public BackgroundWork {
public:
    MarkingWork(fb::AttachParams params, QString statement)
        : m_params(std::move(params)), m_statement(std::move(statement)) {}

    int run() override {
        fb::Attachment attachment(m_params);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A cancel that arrives before the attachment is published makes run() return 0
            // without running the statement.
            if (m_cancelled)
                return 0;
            m_attachment = &attachment;
        }
        // Release clears the published pointer on every exit, including a throw. It is declared
        // after the attachment, so it runs before the attachment is destroyed, and cancel() never
        // reaches a destroyed attachment.
        struct Release {
            MarkingWork& work;
            ~Release() {
                std::lock_guard<std::mutex> lock(work.m_mutex);
                work.m_attachment = nullptr;
            }
        } release{*this};
        return pcasp::FundebMarking::run(attachment, m_statement);
    }

    void cancel() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
        if (m_attachment)
            m_attachment->cancelOperation();
    }

private:
    const fb::AttachParams m_params;
    const QString m_statement;
    std::mutex m_mutex;
    bool m_cancelled = false;
    fb::Attachment* m_attachment = nullptr;
};

} // namespace

std::unique_ptr<BackgroundWork> FundebExpenseMarking::prepare(data::Tdm& dm) {
    const std::shared_ptr<pcasp::IPCASP> engine = pcasp::entityEngine(dm);
    return std::make_unique<MarkingWork>(dm.Conexao.params(),
                                         pcasp::FundebMarking::statement(*engine));
}

} // namespace qarvel::app
