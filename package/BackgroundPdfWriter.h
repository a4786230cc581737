#pragma once

#include "report/core/PageSet.h"
#include "report/core/PdfDocumentInfo.h"

#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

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

    void write(std::size_t key, report::PageSet pages, const QString& fileName,
               const report::PdfDocumentInfo& info);
    // Waits until every file given is written; what each failed one threw, by its key.
    std::map<std::size_t, std::exception_ptr> finish();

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
    std::map<std::size_t, std::exception_ptr> m_failures;
    std::thread m_thread;
};

} // namespace qarvel::package
