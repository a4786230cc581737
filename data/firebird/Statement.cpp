/*
 * Wraps a prepared Firebird DSQL statement over the XSQLDA interface. The constructor prepares the
 * text in dialect 3, describes the output columns and input parameters into two Descriptor
 * buffers, and asks the server for the statement type. execute binds each Value into the input
 * descriptor, picking the wire type from the value rather than from the described type. It then
 * either opens a cursor for a select or, for a procedure that returns values, runs it as a
 * singleton that fetch reports once. value turns the current output row back into Values, reading
 * blobs through their ids in the statement's transaction; text is coded as UTF-8 or Windows-1252
 * according to the attachment.
 */
#include "data/firebird/Statement.h"

#include "data/firebird/Attachment.h"
#include "data/firebird/FirebirdError.h"
#include "data/firebird/StatusCheck.h"
#include "data/firebird/Transaction.h"
#include "data/format/Windows1252.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

namespace qarvel::fb {

namespace {

// Day zero of Firebird's DATE encoding: ISC_DATE counts days from this date, so 0 is 17 Nov 1858
// and 1 the day after.
const QDate kBaseDate(1858, 11, 17);
// ISC_TIME counts tenths of a millisecond since midnight; 12:00:00 is 43,200,000 ms, so
// 432,000,000 units.
constexpr int kTimeUnitsPerMillisecond = 10;
// Largest chunk moved per segment call; a 40,000-byte blob is written as 16384 + 16384 + 7232
// bytes.
constexpr short kBlobSegment = 16384;

// XSQLDA with owned buffers.
class Descriptor {
public:
    // At least one slot is allocated, so get() never returns null and the first prepare or
    // describe has somewhere to write; the real count arrives in sqld afterwards.
    explicit Descriptor(int count) { allocate(count); }
    ~Descriptor() { release(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    XSQLDA* get() { return m_sqlda; }
    XSQLVAR& var(int index) { return m_sqlda->sqlvar[index]; }
    // This is what the server described (sqld), which can exceed the allocated slots (sqln) until
    // resize is called.
    int count() const { return m_sqlda->sqld; }

    // Discards every slot and buffer; the caller has to describe again to fill the new descriptor,
    // as the Statement constructor does.
    void resize(int count) {
        release();
        allocate(count);
    }

    // Allocates a data buffer and a null indicator for every variable, after describe.
    void allocateBuffers() {
        for (int i = 0; i < m_sqlda->sqld; ++i) {
            XSQLVAR& v = m_sqlda->sqlvar[i];
            v.sqldata = static_cast<ISC_SCHAR*>(std::calloc(1, bufferSize(v)));
            // Every variable gets an indicator even when its column is not nullable, so bind can
            // always write through sqlind.
            v.sqlind = static_cast<ISC_SHORT*>(std::calloc(1, sizeof(ISC_SHORT)));
        }
    }

    // Swaps one variable's data buffer for a zeroed one sized from its current sqltype and sqllen;
    // bind calls it after changing those fields so the new value fits.
    void reallocateBuffer(int index) {
        XSQLVAR& v = m_sqlda->sqlvar[index];
        std::free(v.sqldata);
        v.sqldata = static_cast<ISC_SCHAR*>(std::calloc(1, bufferSize(v)));
    }

private:
    // VARYING needs sqllen plus its 2-byte length prefix; other types get at least 8 bytes, so a
    // blob id, BIGINT or double always fits, plus one spare byte. A UTF8 VARCHAR(10) has sqllen 40
    // and gets 43 bytes.
    static std::size_t bufferSize(const XSQLVAR& v) {
        // The low bit of sqltype marks a nullable column, so it is masked off before the type is
        // compared.
        const int type = v.sqltype & ~1;
        if (type == SQL_VARYING)
            return std::size_t(v.sqllen) + sizeof(short) + 1;
        return std::size_t(std::max<int>(v.sqllen, 8)) + 1;
    }

    void allocate(int count) {
        const int n = std::max(count, 1);
        m_sqlda = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        m_sqlda->version = SQLDA_VERSION1;
        m_sqlda->sqln = short(n);
    }

    void release() {
        if (!m_sqlda)
            return;
        // Frees only slots that exist: sqld can exceed sqln when a describe reported more
        // variables than were allocated.
        for (int i = 0; i < std::min<int>(m_sqlda->sqld, m_sqlda->sqln); ++i) {
            std::free(m_sqlda->sqlvar[i].sqldata);
            std::free(m_sqlda->sqlvar[i].sqlind);
        }
        std::free(m_sqlda);
        m_sqlda = nullptr;
    }

    XSQLDA* m_sqlda = nullptr;
};

// Bytes per character of a text column, chosen from the character set id in the low byte of
// sqlsubtype; used to turn byte lengths into character counts.
int bytesPerCharacter(const XSQLVAR& v) {
    switch (v.sqlsubtype & 0xFF) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default:
        return 1;
    }
}

// The alias names the column, with the field name used when the select list gives none. Integers
// with a negative scale become Scaled with the scale made positive: NUMERIC(15,2) stored as INT64
// with sqlscale -2 gives Scaled and scale 2.
ColumnInfo describeColumn(const XSQLVAR& v) {
    ColumnInfo info;
    info.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
    if (info.name.isEmpty())
        info.name = QString::fromUtf8(v.sqlname, v.sqlname_length);
    info.relation = QString::fromUtf8(v.relname, v.relname_length);
    info.nullable = (v.sqltype & 1) != 0;
    const int type = v.sqltype & ~1;
    switch (type) {
    case SQL_VARYING:
    case SQL_TEXT:
        info.kind = ColumnInfo::Kind::Text;
        // sqllen is in bytes, so a UTF8 VARCHAR(10) with sqllen 40 reports size 10.
        info.size = v.sqllen / bytesPerCharacter(v);
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (v.sqlscale < 0) {
            info.kind = ColumnInfo::Kind::Scaled;
            info.scale = -v.sqlscale;
        } else {
            info.kind = type == SQL_SHORT  ? ColumnInfo::Kind::SmallInt
                        : type == SQL_LONG ? ColumnInfo::Kind::Integer
                                           : ColumnInfo::Kind::BigInt;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        info.kind = ColumnInfo::Kind::Double;
        break;
    case SQL_TYPE_DATE:
        info.kind = ColumnInfo::Kind::Date;
        break;
    case SQL_TYPE_TIME:
        info.kind = ColumnInfo::Kind::Time;
        break;
    case SQL_TIMESTAMP:
        info.kind = ColumnInfo::Kind::Timestamp;
        break;
    case SQL_BLOB:
        // Subtype 1 marks a text blob; every other subtype is reported as binary.
        info.kind = v.sqlsubtype == 1 ? ColumnInfo::Kind::TextBlob : ColumnInfo::Kind::BinaryBlob;
        break;
    case SQL_BOOLEAN:
        info.kind = ColumnInfo::Kind::Boolean;
        break;
    default:
        // Types not listed above are reported as binary blobs.
        info.kind = ColumnInfo::Kind::BinaryBlob;
        break;
    }
    return info;
}

QTime timeFromUnits(ISC_TIME units) {
    // Integer division drops the last digit: 123,456 units become 12,345 ms, that is 00:00:12.345.
    return QTime(0, 0).addMSecs(int(units / kTimeUnitsPerMillisecond));
}

ISC_TIME unitsFromTime(const QTime& time) {
    return ISC_TIME(QTime(0, 0).msecsTo(time)) * kTimeUnitsPerMillisecond;
}

} // namespace

// Holds the statement handle, both descriptors and the fetch state. cursorOpen records whether a
// select's cursor must be closed before the next execute. singletonPending and singletonFetched
// let fetch hand out, once, the row an executed procedure returned.
struct Statement::Impl {
    Transaction& transaction;
    FB_API_HANDLE statement = 0;
    Descriptor input{1};
    Descriptor output{1};
    int statementType = 0;
    bool cursorOpen = false;
    bool singletonPending = false;
    bool singletonFetched = false;
    std::vector<ColumnInfo> columns;

    explicit Impl(Transaction& tr) : transaction(tr) {}

    Attachment& attachment() { return transaction.attachment(); }

    // The attachment's setting decides the decoding, so one statement reads UTF-8 or Windows-1252
    // depending on how it was attached.
    QString decodeText(const QByteArray& bytes) {
        return attachment().textIsUtf8() ? QString::fromUtf8(bytes)
                                         : format::decodeWindows1252(bytes);
    }

    QByteArray encodeText(const QString& text) {
        return attachment().textIsUtf8() ? text.toUtf8() : format::encodeWindows1252(text);
    }

    // isc_get_segment returns 0 for a full segment and isc_segment for a partial one, and both
    // carry data; isc_segstr_eof ends the loop. On any other result the blob is closed with a
    // separate status array, so the read error is the one thrown.
    QByteArray readBlob(ISC_QUAD* id) {
        ISC_STATUS_ARRAY status;
        FB_API_HANDLE blob = 0;
        isc_open_blob2(status, attachment().handle(), transaction.handle(), &blob, id, 0, nullptr);
        detail::throwOnError(status);
        QByteArray bytes;
        char buffer[kBlobSegment];
        for (;;) {
            unsigned short length = 0;
            const ISC_STATUS result = isc_get_segment(status, &blob, &length, kBlobSegment, buffer);
            if (result == 0 || result == isc_segment) {
                bytes.append(buffer, length);
                continue;
            }
            if (result == isc_segstr_eof)
                break;
            ISC_STATUS_ARRAY closeStatus;
            isc_close_blob(closeStatus, &blob);
            detail::throwOnError(status);
        }
        isc_close_blob(status, &blob);
        detail::throwOnError(status);
        return bytes;
    }

    // Creates a blob in the transaction, writes bytes in kBlobSegment chunks and closes it; the
    // server fills id, which stays in the parameter buffer so the statement stores that blob. An
    // empty array gives an empty blob, and a failed segment cancels the blob before throwing.
    void writeBlob(ISC_QUAD* id, const QByteArray& bytes) {
        ISC_STATUS_ARRAY status;
        FB_API_HANDLE blob = 0;
        isc_create_blob2(status, attachment().handle(), transaction.handle(), &blob, id, 0,
                         nullptr);
        detail::throwOnError(status);
        for (qsizetype offset = 0; offset < bytes.size(); offset += kBlobSegment) {
            const auto length = static_cast<unsigned short>(
                std::min<qsizetype>(kBlobSegment, bytes.size() - offset));
            isc_put_segment(status, &blob, length, bytes.constData() + offset);
            if (status[0] == 1 && status[1] > 0) {
                ISC_STATUS_ARRAY closeStatus;
                isc_cancel_blob(closeStatus, &blob);
                detail::throwOnError(status);
            }
        }
        isc_close_blob(status, &blob);
        detail::throwOnError(status);
    }

    // Non-null values replace the described type with one matching the Value, always with the
    // nullable bit set, and the server converts to the column's type. The buffer is reallocated on
    // every bind because the size can change between executions.
    void bind(int index, const Value& value) {
        XSQLVAR& v = input.var(index);
        const int described = v.sqltype & ~1;
        if (value.isNull()) {
            // A null keeps the described type, sets the nullable bit and marks the indicator -1;
            // the data buffer is left as it was.
            v.sqltype = short(described | 1);
            *v.sqlind = -1;
            return;
        }
        *v.sqlind = 0;
        switch (value.type()) {
        case Value::Type::Integer:
        case Value::Type::Scaled:
            v.sqltype = SQL_INT64 | 1;
            // Scaled values go as INT64 with a negative scale: 12.34 is digits 1234 with sqlscale
            // -2.
            v.sqlscale = short(value.type() == Value::Type::Scaled ? -value.scale() : 0);
            v.sqllen = sizeof(ISC_INT64);
            input.reallocateBuffer(index);
            *reinterpret_cast<ISC_INT64*>(v.sqldata) = value.scaledDigits();
            return;
        case Value::Type::Double:
            v.sqltype = SQL_DOUBLE | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(double);
            input.reallocateBuffer(index);
            *reinterpret_cast<double*>(v.sqldata) = value.toDouble();
            return;
        case Value::Type::Boolean:
            v.sqltype = SQL_BOOLEAN | 1;
            v.sqllen = 1;
            input.reallocateBuffer(index);
            *reinterpret_cast<FB_BOOLEAN*>(v.sqldata) = value.toBool() ? FB_TRUE : FB_FALSE;
            return;
        case Value::Type::Date:
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = sizeof(ISC_DATE);
            input.reallocateBuffer(index);
            *reinterpret_cast<ISC_DATE*>(v.sqldata) = ISC_DATE(kBaseDate.daysTo(value.toDate()));
            return;
        case Value::Type::Time:
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = sizeof(ISC_TIME);
            input.reallocateBuffer(index);
            *reinterpret_cast<ISC_TIME*>(v.sqldata) = unitsFromTime(value.toDateTime().time());
            return;
        case Value::Type::Timestamp: {
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            input.reallocateBuffer(index);
            auto* stamp = reinterpret_cast<ISC_TIMESTAMP*>(v.sqldata);
            stamp->timestamp_date = ISC_DATE(kBaseDate.daysTo(value.toDateTime().date()));
            stamp->timestamp_time = unitsFromTime(value.toDateTime().time());
            return;
        }
        case Value::Type::Text:
        case Value::Type::Blob: {
            const QByteArray bytes =
                value.type() == Value::Type::Text ? encodeText(value.toString()) : value.toBytes();
            // For a blob parameter a new blob is written and its id bound; for any other described
            // type the bytes are sent as VARCHAR.
            if (described == SQL_BLOB) {
                v.sqltype = SQL_BLOB | 1;
                writeBlob(reinterpret_cast<ISC_QUAD*>(v.sqldata), bytes);
                return;
            }
            // The limit counts bytes after encoding, so accented text in UTF-8 reaches it with
            // fewer characters than its length suggests.
            if (bytes.size() > 32765)
                throw FirebirdError(
                    QStringLiteral("Texto longo demais para o parâmetro %1.").arg(index + 1), {},
                    -303);
            v.sqltype = SQL_VARYING | 1;
            v.sqlscale = 0;
            v.sqllen = short(bytes.size());
            input.reallocateBuffer(index);
            *reinterpret_cast<short*>(v.sqldata) = short(bytes.size());
            std::memcpy(v.sqldata + sizeof(short), bytes.constData(), std::size_t(bytes.size()));
            return;
        }
        case Value::Type::Null:
            return;
        }
    }

    // Converts output slot index of the current row; a nullable column with a negative indicator
    // reads as null. The buffers hold a row only after fetch has returned true.
    Value read(int index) {
        XSQLVAR& v = output.var(index);
        if ((v.sqltype & 1) && *v.sqlind < 0)
            return Value();
        const char* data = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_VARYING: {
            const short length = *reinterpret_cast<const short*>(data);
            return Value::text(decodeText(QByteArray(data + sizeof(short), length)));
        }
        case SQL_TEXT: {
            const QString text = decodeText(QByteArray(data, v.sqllen));
            // CHAR values arrive padded to sqllen bytes and are cut to the declared character
            // count: a UTF8 CHAR(3) has sqllen 12, so 'ab' arrives with 10 spaces and left(3)
            // returns 'ab ' with one.
            return Value::text(text.left(v.sqllen / bytesPerCharacter(v)));
        }
        case SQL_SHORT:
            return v.sqlscale < 0
                       ? Value::scaled(*reinterpret_cast<const ISC_SHORT*>(data), -v.sqlscale)
                       : Value::integer(*reinterpret_cast<const ISC_SHORT*>(data));
        case SQL_LONG:
            return v.sqlscale < 0
                       ? Value::scaled(*reinterpret_cast<const ISC_LONG*>(data), -v.sqlscale)
                       : Value::integer(*reinterpret_cast<const ISC_LONG*>(data));
        case SQL_INT64:
            return v.sqlscale < 0
                       ? Value::scaled(*reinterpret_cast<const ISC_INT64*>(data), -v.sqlscale)
                       : Value::integer(*reinterpret_cast<const ISC_INT64*>(data));
        case SQL_FLOAT:
            return Value::real(*reinterpret_cast<const float*>(data));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return Value::real(*reinterpret_cast<const double*>(data));
        case SQL_TYPE_DATE:
            return Value::date(kBaseDate.addDays(*reinterpret_cast<const ISC_DATE*>(data)));
        case SQL_TYPE_TIME:
            return Value::time(timeFromUnits(*reinterpret_cast<const ISC_TIME*>(data)));
        case SQL_TIMESTAMP: {
            const auto* stamp = reinterpret_cast<const ISC_TIMESTAMP*>(data);
            return Value::timestamp(QDateTime(kBaseDate.addDays(stamp->timestamp_date),
                                              timeFromUnits(stamp->timestamp_time)));
        }
        // The buffer holds only the blob id; the content is read now in the statement's
        // transaction, so that transaction must still be active when value is called.
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, data, sizeof id);
            const QByteArray bytes = readBlob(&id);
            return v.sqlsubtype == 1 ? Value::text(decodeText(bytes)) : Value::blob(bytes);
        }
        case SQL_BOOLEAN:
            return Value::boolean(*reinterpret_cast<const FB_BOOLEAN*>(data) != FB_FALSE);
        default:
            return Value();
        }
    }

    // The reply is the item byte, a 2-byte little-endian length and then the type value, which
    // isc_vax_integer decodes.
    int queryStatementType() {
        const char item = isc_info_sql_stmt_type;
        char buffer[16] = {};
        ISC_STATUS_ARRAY status;
        isc_dsql_sql_info(status, &statement, 1, &item, sizeof buffer, buffer);
        detail::throwOnError(status);
        const int length = int(isc_vax_integer(buffer + 1, 2));
        return int(isc_vax_integer(buffer + 3, short(length)));
    }

    // Closes the cursor but keeps the prepared statement, so execute can run it again.
    void closeCursor() {
        if (!cursorOpen)
            return;
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &statement, DSQL_close);
        cursorOpen = false;
    }
};

// Prepare fills only the one output slot the descriptor starts with; when sqld reports more
// columns, the descriptor is resized and described again. The input side follows the same two
// steps, and every failure throws.
Statement::Statement(Transaction& transaction, const QString& sql)
    : d(std::make_unique<Impl>(transaction)) {
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, transaction.attachment().handle(), &d->statement);
    detail::throwOnError(status);

    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(status, transaction.handle(), &d->statement, 0, text.constData(), 3,
                     d->output.get());
    detail::throwOnError(status);
    if (d->output.get()->sqld > d->output.get()->sqln) {
        const int count = d->output.get()->sqld;
        d->output.resize(count);
        isc_dsql_describe(status, &d->statement, 1, d->output.get());
        detail::throwOnError(status);
    }
    d->output.allocateBuffers();
    for (int i = 0; i < d->output.count(); ++i)
        d->columns.push_back(describeColumn(d->output.var(i)));

    isc_dsql_describe_bind(status, &d->statement, 1, d->input.get());
    detail::throwOnError(status);
    if (d->input.get()->sqld > d->input.get()->sqln) {
        const int count = d->input.get()->sqld;
        d->input.resize(count);
        isc_dsql_describe_bind(status, &d->statement, 1, d->input.get());
        detail::throwOnError(status);
    }
    d->input.allocateBuffers();
    // The type is asked for once here and decides in execute between cursor, singleton and plain
    // execution.
    d->statementType = d->queryStatementType();
}

Statement::~Statement() {
    if (d->statement == 0)
        return;
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &d->statement, DSQL_drop);
}

int Statement::parameterCount() const {
    return d->input.count();
}

void Statement::execute(const std::vector<Value>& parameters) {
    // The parameter count must match the described '?' markers exactly; otherwise nothing is bound
    // and the error carries SQLCODE -804.
    if (int(parameters.size()) != parameterCount())
        throw FirebirdError(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2.")
                                .arg(parameterCount())
                                .arg(parameters.size()),
                            {}, -804);
    // An open cursor from a previous execute is closed first, so the same statement can run again
    // with new parameters.
    d->closeCursor();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        d->bind(int(i), parameters[i]);

    ISC_STATUS_ARRAY status;
    // Without parameters a null descriptor is passed.
    XSQLDA* in = parameterCount() > 0 ? d->input.get() : nullptr;
    // An EXECUTE PROCEDURE with output columns returns its single row straight into the output
    // descriptor through execute2; fetch then reports that row once.
    if (d->statementType == isc_info_sql_stmt_exec_procedure && columnCount() > 0) {
        isc_dsql_execute2(status, d->transaction.handle(), &d->statement, 1, in, d->output.get());
        detail::throwOnError(status);
        d->singletonPending = true;
        d->singletonFetched = false;
        return;
    }
    isc_dsql_execute(status, d->transaction.handle(), &d->statement, 1, in);
    detail::throwOnError(status);
    // Only selects leave a cursor open; after other statements fetch returns false.
    d->cursorOpen = d->statementType == isc_info_sql_stmt_select ||
                    d->statementType == isc_info_sql_stmt_select_for_upd;
}

bool Statement::fetch() {
    // For a singleton the row is already in the buffers, so the first call returns true without
    // calling the server and later calls return false.
    if (d->singletonPending) {
        if (d->singletonFetched)
            return false;
        d->singletonFetched = true;
        return true;
    }
    if (!d->cursorOpen)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS result = isc_dsql_fetch(status, &d->statement, 1, d->output.get());
    // A fetch result of 100 means no more rows; the cursor is closed so later calls return false
    // without calling the server.
    if (result == 100) {
        d->closeCursor();
        return false;
    }
    detail::throwOnError(status);
    return true;
}

// True whenever prepare described output columns, which includes a procedure that returns values.
bool Statement::returnsRows() const {
    return !d->columns.empty();
}

int Statement::columnCount() const {
    return int(d->columns.size());
}

const ColumnInfo& Statement::column(int index) const {
    return d->columns.at(std::size_t(index));
}

int Statement::columnIndex(const QString& name) const {
    for (std::size_t i = 0; i < d->columns.size(); ++i) {
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

Value Statement::value(int index) const {
    return d->read(index);
}

// Sums the insert, update and delete counts of the last execution, skipping the select count. The
// reply starts with the records item and its 2-byte length, so parsing begins at offset 3; each
// entry is a kind byte, a 2-byte length and a count.
int Statement::affectedRows() const {
    const char item = isc_info_sql_records;
    char buffer[64] = {};
    ISC_STATUS_ARRAY status;
    isc_dsql_sql_info(status, &d->statement, 1, &item, sizeof buffer, buffer);
    detail::throwOnError(status);
    int total = 0;
    for (char* p = buffer + 3; *p != isc_info_end && p < buffer + sizeof buffer;) {
        const char kind = *p++;
        const short length = short(isc_vax_integer(p, 2));
        p += 2;
        const int count = int(isc_vax_integer(p, length));
        p += length;
        if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count ||
            kind == isc_info_req_delete_count)
            total += count;
    }
    return total;
}

} // namespace qarvel::fb
