#pragma once

#include "data/Connection.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qarvel::dataset {
class Dataset;
}

namespace qarvel::data {

// Small client-dataset documents kept in table XMLFORFILES under the upper-cased file name of
// their path. A file still found on disk at a document's path is a legacy copy: it is stored
// once and renamed, in its folder, to "_IMPORTADO_" followed by its name. Each change runs in
// a transaction of its own; a change the database refuses is rolled back and leaves the
// store as it was, without a message.
class DocumentStore {
public:
    explicit DocumentStore(Connection& connection) : m_connection(connection) {}

    // The upper-cased file name of `path` ("\" or "/" separate folders).
    static QString documentName(const QString& path);

    bool exists(const QString& path);
    // Loads the stored document into `dataset`; without one the dataset is left as it is.
    void load(dataset::Dataset& dataset, const QString& path);
    // Stores `dataset` when it holds rows; an empty dataset stores nothing.
    void save(dataset::Dataset& dataset, const QString& path);
    // Deletes the document; false when the database refuses.
    bool remove(const QString& path);

private:
    void importLegacyFile(const QString& path);
    bool store(const QString& name, const QByteArray& document);
    std::optional<QByteArray> fetch(const QString& name);
    static void markImported(const QString& path);

    Connection& m_connection;
};

} // namespace qarvel::data
