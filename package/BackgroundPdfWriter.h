#pragma once

#include "report/core/PageSet.h"
#include "report/core/PdfDocumentInfo.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qarvel::package {

// Draws PDF files on a thread of its own, one after another, while the caller goes on with
// the next annex: drawing the pages is most of what a package spends outside the database.
// Each file is written as report::writePdf writes it.
class BackgroundPdfWriter {
public:
    BackgroundPdfWriter();
    // Finishes the file being drawn and drops the ones not started.
    ~BackgroundPdfWriter();
    BackgroundPdfWriter(const BackgroundPdfWriter&) = delete;
    BackgroundPdfWriter& operator=(const BackgroundPdfWriter&) = delete;

    // A file drawn: its key and, when it could not be written, what that threw.
    struct Finished {
        std::size_t key = 0;
        std::exception_ptr error;
    };

    void write(std::size_t key, report::PageSet pages, const QString& fileName,
               const report::PdfDocumentInfo& info);
    // The files finished since the last call, in the order given; does not wait.
    std::vector<Finished> takeFinished();
    // Waits until every file given is finished, then takes them.
    std::vector<Finished> finish();

private:
    struct Job {
        std::size_t key = 0;
        report::PageSet pages;
        QString fileName;
        report::PdfDocumentInfo info;
    };
    void work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::vector<Finished> m_finished;
    std::thread m_thread;
};

} // namespace qarvel::package
