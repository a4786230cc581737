/*
 * Joins PDFs with qpdf in memory: an empty document receives the cover's pages from a byte buffer,
 * then every page of each file in order, then a new Info dictionary, and is written to a buffer.
 * Each source stays open in `sources` until the write. Any qpdf exception becomes a data::AppError
 * naming the cover, the file or the package.
 */
#include "package/PdfJoin.h"

#include "data/error/Errors.h"

#include <QDir>
#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace qarvel::package {

namespace {

data::AppError joinError(const QString& file, const std::exception& error) {
    return data::AppError(
        data::AppError::Kind::Other,
        QStringLiteral("Não foi possível montar o PDF do pacote com %1: %2")
            .arg(QDir::toNativeSeparators(file), QString::fromUtf8(error.what())));
}

void putText(QPDFObjectHandle& dictionary, const char* key, const QString& text) {
    // Empty fields are skipped, so they are absent from the Info dictionary rather than written as
    // empty strings.
    if (!text.isEmpty())
        dictionary.replaceKey(key, QPDFObjectHandle::newUnicodeString(text.toStdString()));
}

} // namespace

QByteArray joinPdfs(const QByteArray& front, const QStringList& files,
                    const report::PdfDocumentInfo& info) {
    // The sources stay open until the joined document is written: their streams are copied
    // from them only then.
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF joined;
    joined.emptyPDF();
    QPDFPageDocumentHelper joinedPages(joined);
    // Each source gets its own QPDF with warnings off; its pages are appended, then it is kept
    // alive because the copied pages still refer to it.
    const auto append = [&](const QString& name, const auto& open) {
        try {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            open(*source);
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                joinedPages.addPage(page, false);
            sources.push_back(std::move(source));
        } catch (const std::exception& error) {
            throw joinError(name, error);
        }
    };
    // "capa" is only the description qpdf gives this in-memory source.
    append(QStringLiteral("a capa"), [&front](QPDF& source) {
        source.processMemoryFile("capa", front.constData(), std::size_t(front.size()));
    });
    for (const QString& file : files) {
        append(file,
               [&file](QPDF& source) { source.processFile(QFile::encodeName(file).constData()); });
    }

    // The dictionary is made an indirect object, as a trailer's /Info entry must be one.
    QPDFObjectHandle documentInfo = joined.makeIndirectObject(QPDFObjectHandle::newDictionary());
    putText(documentInfo, "/Title", info.title);
    putText(documentInfo, "/Author", info.author);
    putText(documentInfo, "/Creator", info.creator);
    putText(documentInfo, "/Subject", info.subject);
    putText(documentInfo, "/Keywords", info.keywords);
    // This replaces any Info entry the empty document already had.
    joined.getTrailer().replaceKey("/Info", documentInfo);
    try {
        QPDFWriter writer(joined);
        writer.setOutputMemory();
        writer.write();
        // The buffer's bytes are copied into the QByteArray before the writer and buffer go out of
        // scope.
        const std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(bytes->getBuffer()),
                          qsizetype(bytes->getSize()));
    } catch (const std::exception& error) {
        // Write errors are reported as about the package, not about a single file.
        throw joinError(QStringLiteral("o pacote"), error);
    }
}

} // namespace qarvel::package
