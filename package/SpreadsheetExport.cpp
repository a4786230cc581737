/*
 * Turns a dataset into a one-sheet xlsx with libxlsxwriter and returns its bytes. fill() writes
 * the optional title lines, a bold header row with the panes frozen below it, then one sheet row
 * per record by field type, and a TOTAL row summing the money columns. Workbook owns the library
 * handle and its formats and records the widest content of each column for setWidths().
 * datasetXlsx() writes the file into a temporary folder, closes it and reads it back. Every
 * library call goes through check(), so the first error aborts with a Portuguese message naming
 * the step.
 */
#include "package/SpreadsheetExport.h"

#include "data/error/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <vector>

namespace qarvel::package {

namespace {

// Excel keeps number formats in its own notation; the locale shows "#,##0.00" as 1.234,56.
constexpr const char* kMoneyFormat = "#,##0.00";
// The date formats use Excel's notation; the widths date() reserves match their lengths, 10 and
// 16.
constexpr const char* kDateFormat = "dd/mm/yyyy";
constexpr const char* kDateTimeFormat = "dd/mm/yyyy hh:mm";
// Column widths are capped at this many characters.
constexpr int kMaxColumnWidth = 60;

bool isMoney(dataset::FieldType type) {
    // Float counts as money too: it gets the money format and is totalled.
    return type == dataset::FieldType::Currency || type == dataset::FieldType::Float;
}

bool isWholeNumber(dataset::FieldType type) {
    return type == dataset::FieldType::SmallInt || type == dataset::FieldType::Integer ||
           type == dataset::FieldType::LargeInt;
}

double moneyValue(const dataset::Field& field) {
    // Currency goes through Money to double; Float is read directly.
    return field.type() == dataset::FieldType::Currency ? field.asMoney().toDouble()
                                                        : field.asFloat();
}

lxw_datetime toExcel(const QDateTime& time) {
    // Only the calendar fields are copied, with no time-zone change; milliseconds are dropped.
    lxw_datetime value{};
    value.year = time.date().year();
    value.month = time.date().month();
    value.day = time.date().day();
    value.hour = time.time().hour();
    value.min = time.time().minute();
    value.sec = time.time().second();
    return value;
}

void check(lxw_error error, const QString& what) {
    if (error != LXW_NO_ERROR)
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível montar a planilha (%1): %2.")
                                 .arg(what, QString::fromUtf8(lxw_strerror(error))));
}

// The workbook of one sheet, written into `path`.
class Workbook {
public:
    // The tmpdir bytes are a member so the pointer placed in options stays valid for the
    // workbook's whole life.
    Workbook(const QString& path, const QString& tmpdir) : m_tmpdir(tmpdir.toLocal8Bit()) {
        lxw_workbook_options options{};
        options.tmpdir = m_tmpdir.data();
        // The path is passed in the local 8-bit encoding; a null result means the workbook could
        // not be created.
        m_book = workbook_new_opt(path.toLocal8Bit().constData(), &options);
        if (!m_book)
            throw data::AppError(data::AppError::Kind::Other,
                                 QStringLiteral("Não foi possível criar a planilha."));
        // Each format is created once here and shared by every cell that uses it.
        m_sheet = workbook_add_worksheet(m_book, "Anexo");
        m_title = workbook_add_format(m_book);
        format_set_bold(m_title);
        format_set_font_size(m_title, 12);
        m_header = workbook_add_format(m_book);
        format_set_bold(m_header);
        format_set_bottom(m_header, LXW_BORDER_THIN);
        format_set_text_wrap(m_header);
        m_money = workbook_add_format(m_book);
        format_set_num_format(m_money, kMoneyFormat);
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, kDateFormat);
        m_dateTime = workbook_add_format(m_book);
        format_set_num_format(m_dateTime, kDateTimeFormat);
        m_totalLabel = workbook_add_format(m_book);
        format_set_bold(m_totalLabel);
        format_set_top(m_totalLabel, LXW_BORDER_THIN);
        m_totalMoney = workbook_add_format(m_book);
        format_set_bold(m_totalMoney);
        format_set_top(m_totalMoney, LXW_BORDER_THIN);
        format_set_num_format(m_totalMoney, kMoneyFormat);
    }
    // Closes the workbook when close() was never reached, for example when fill() threw; any error
    // from that close is not reported.
    ~Workbook() {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void close() {
        // m_book is cleared before the close is checked, so the destructor never closes the same
        // workbook again, even when check throws.
        lxw_workbook* book = m_book;
        m_book = nullptr;
        check(workbook_close(book), QStringLiteral("gravação"));
    }

    void text(int row, int column, const QString& value, lxw_format* format = nullptr) {
        // The width is the text's length in UTF-16 code units.
        widen(column, value.size());
        check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                     value.toUtf8().constData(), format),
              QStringLiteral("texto"));
    }
    void title(int row, const QString& value) {
        // Titles go into column 0 without calling widen.
        check(
            worksheet_write_string(m_sheet, lxw_row_t(row), 0, value.toUtf8().constData(), m_title),
            QStringLiteral("título"));
    }
    void number(int row, int column, double value, lxw_format* format = nullptr) {
        // Every number reserves 14 characters of width, whatever its value.
        widen(column, 14);
        check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format),
              QStringLiteral("número"));
    }
    void date(int row, int column, const QDateTime& value, bool withTime) {
        widen(column, withTime ? 16 : 10);
        lxw_datetime excel = toExcel(value);
        check(worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &excel,
                                       withTime ? m_dateTime : m_date),
              QStringLiteral("data"));
    }
    void setWidths() {
        // Two characters of padding, capped: a widest entry of 8 gives 10, one of 70 gives 60.
        for (const auto& [column, width] : m_widths)
            worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column),
                                 std::min(width + 2, kMaxColumnWidth), nullptr);
    }
    // Freezes the rows above `row` and no columns.
    void freezeBelow(int row) { worksheet_freeze_panes(m_sheet, lxw_row_t(row), 0); }

    // The formats are public so fill() can pass them to text() and number().
    lxw_format* m_title;
    lxw_format* m_header;
    lxw_format* m_money;
    lxw_format* m_date;
    lxw_format* m_dateTime;
    lxw_format* m_totalLabel;
    lxw_format* m_totalMoney;

private:
    void widen(int column, int width) {
        // operator[] inserts 0 for a column not seen yet, so the first width always wins.
        int& current = m_widths[column];
        current = std::max(current, width);
    }

    QByteArray m_tmpdir;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    std::map<int, int> m_widths;
};

void fill(Workbook& book, dataset::Dataset& rows, const QStringList& titles) {
    // Example: two titles fill rows 0 and 1, row 2 stays blank, the header goes in row 3 and data
    // starts in row 4 under the frozen panes.
    int row = 0;
    // The titles span the sheet; their width must not widen the first column.
    for (const QString& title : titles)
        book.title(row++, title);
    if (!titles.isEmpty())
        ++row;
    for (int i = 0; i < rows.fieldCount(); ++i)
        book.text(row, i, rows.field(i).name(), book.m_header);
    // Incremented first, so the freeze falls just below the header and data starts on the next
    // row.
    book.freezeBelow(++row);

    // Totals are kept per column as format::Money; Float values are turned into Money before being
    // added.
    std::map<int, format::Money> totals;
    // The sheet row advances with each record, so a record whose cells are all null still leaves
    // an empty row.
    for (rows.first(); !rows.eof(); rows.next(), ++row) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const dataset::Field& field = rows.field(i);
            // A null cell is left empty and adds nothing to its column's total.
            if (field.isNull())
                continue;
            const dataset::FieldType type = field.type();
            if (isMoney(type)) {
                totals[i] += field.type() == dataset::FieldType::Currency
                                 ? field.asMoney()
                                 : format::Money::fromDouble(field.asFloat());
                book.number(row, i, moneyValue(field), book.m_money);
            } else if (isWholeNumber(type)) {
                book.number(row, i, double(field.asInteger()));
            } else if (type == dataset::FieldType::Date) {
                // A plain date is written at midnight and shown without a time.
                book.date(row, i, QDateTime(field.asDate(), QTime(0, 0)), false);
            } else if (type == dataset::FieldType::DateTime) {
                book.date(row, i, field.asDateTime(), true);
            } else {
                book.text(row, i, field.asString());
            }
        }
    }
    // The TOTAL row follows the last record directly; with no records it sits right under the
    // header.
    book.text(row, 0, QStringLiteral("TOTAL"), book.m_totalLabel);
    // The loop starts at column 1 because column 0 holds the label, so a money field in column 0
    // is never totalled.
    for (int i = 1; i < rows.fieldCount(); ++i) {
        if (isMoney(rows.field(i).type()))
            book.number(row, i, totals[i].toDouble(), book.m_totalMoney);
    }
    // Widths are set only after every cell is written, so they reflect the widest entry of each
    // column.
    book.setWidths();
}

} // namespace

QByteArray datasetXlsx(const dataset::Dataset& source, const QStringList& titles) {
    // Navigating moves the current row; the dataset is the module's and printing is over.
    auto& rows = const_cast<dataset::Dataset&>(source);
    // QTemporaryDir removes the folder and the workbook file when this function returns.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw data::AppError(data::AppError::Kind::Other,
                             QStringLiteral("Não foi possível criar a pasta temporária da "
                                            "planilha: %1.")
                                 .arg(folder.errorString()));
    const QString path = folder.filePath(QStringLiteral("anexo.xlsx"));
    {
        Workbook book(path, folder.path());
        fill(book, rows, titles);
        book.close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw data::AppError(
            data::AppError::Kind::Other,
            QStringLiteral("Não foi possível ler a planilha gerada: %1.").arg(file.errorString()));
    return file.readAll();
}

QStringList sheetTitles(const QString& annexTitle, const QString& entity, const QString& month) {
    // Empty entity or month strings are left out, so the sheet has one to three title lines.
    QStringList titles{annexTitle};
    if (!entity.isEmpty())
        titles << entity;
    if (!month.isEmpty())
        titles << month;
    return titles;
}

} // namespace qarvel::package
