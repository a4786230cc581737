/*
 * Lays out the front pages of a month's package as a report::PageSet: a cover with the package's
 * facts, a table of the checks between annexes, and an index of the annexes with their page
 * numbers. PageWriter keeps a running vertical position and appends text and line primitives to
 * the last page, and a caller starts a new page with ensure when a block would pass the bottom
 * margin. layOut runs the cover, the checks and the index in that order on one writer, so the
 * checks continue on the cover page while room remains and the index always starts its own page.
 * layOutFront lays out twice, first to learn the front's page count and then with the index's page
 * numbers filled in, and it stamps a footer on every front page.
 */
#include "package/FrontMatter.h"

#include "report/core/TextMeasure.h"

namespace qarvel::package {

namespace {

// The page is 210 by 297, which is A4 in millimetres. Text runs from kLeft to kRight (a width of
// 170) and from kTop down to kBottom, and the footer goes below kBottom at kFooter.
constexpr double kPageWidth = 210;
constexpr double kPageHeight = 297;
constexpr double kLeft = 20;
constexpr double kRight = kPageWidth - 20;
constexpr double kTop = 20;
constexpr double kBottom = kPageHeight - 22;
constexpr double kFooter = kPageHeight - 15;

// Each value is an index into the list that fonts() returns and into pages.fonts, and a
// primitive's font field holds one of these values.
enum Font { Regular, Bold, Title, Section, Small };

// The order of the five styles must follow the Font enum. Regular and Bold differ only by weight,
// and Small is the grey style used for footers and index reasons.
std::vector<report::FontStyle> fonts() {
    std::vector<report::FontStyle> list(5);
    list[Regular].pointSize = 9;
    list[Bold].pointSize = 9;
    list[Bold].bold = true;
    list[Title].pointSize = 16;
    list[Title].bold = true;
    list[Section].pointSize = 11;
    list[Section].bold = true;
    list[Small].pointSize = 8;
    list[Small].color = QColor(0x40, 0x40, 0x40);
    return list;
}

// A column of a table: where it starts, how wide it is and how its texts align.
struct Column {
    double x;
    double width;
    // A Qt horizontal alignment flag; put adds AlignVCenter to it.
    int align;
};

// Writes lines of text down the pages, starting a page when the next line does not fit.
class PageWriter {
public:
    // The measure is built from pages.fonts, so the fonts must be in place before the writer is
    // made; layOut sets them first.
    explicit PageWriter(report::PageSet& pages) : m_pages(pages), m_measure(pages.fonts) {}

    const report::TextMeasure& measure() const { return m_measure; }
    // Lines are spaced at 1.25 times the measured height. For example, a measured height of 4
    // gives 5.
    double lineHeight(int font) const { return m_measure.lineHeight(font) * 1.25; }

    // Every later primitive goes to this page because row, rule and put default to the last page.
    void newPage() {
        m_pages.pages.push_back(report::Page{QSizeF(kPageWidth, kPageHeight), {}});
        m_y = kTop;
    }
    // This is false while there are no pages, so the first ensure always opens a page. For
    // example, at m_y 270 a height of 5 fits, because 275 <= kBottom (275), but a height of 6 does
    // not fit.
    bool fits(double height) const { return !m_pages.pages.empty() && m_y + height <= kBottom; }
    // Starts a page when `height` does not fit; true when it did.
    bool ensure(double height) {
        if (fits(height))
            return false;
        newPage();
        return true;
    }
    // Moves down without checking room; the next ensure is what catches an overflow.
    void skip(double height) { m_y += height; }

    // One line of `font` across the columns, each text elided to its column.
    void row(const std::vector<Column>& columns, const QStringList& texts, int font,
             const QString& item) {
        // Does not check for room, so the caller must call ensure first.
        const double height = lineHeight(font);
        // Stops at the shorter of columns and texts, so extra texts or extra columns are ignored.
        for (std::size_t i = 0; i < columns.size() && int(i) < texts.size(); ++i) {
            const Column& column = columns[i];
            put(QRectF(column.x, m_y, column.width, height),
                fitted(font, texts[int(i)], column.width), font, column.align, item);
        }
        m_y += height;
    }
    // A text wrapped inside a column, page breaks allowed between its lines.
    void paragraph(const Column& column, const QString& text, int font, const QString& item) {
        // Each wrapped line is checked on its own, so a paragraph may break across pages between
        // any two of its lines.
        for (const QString& line : m_measure.wrap(font, text, column.width)) {
            ensure(lineHeight(font));
            row({column}, {line}, font, item);
        }
    }
    // A thin rule across the whole text width at the current position on the last page, followed
    // by a 1.5 gap. A page must already exist.
    void rule() {
        report::Primitive line;
        line.kind = report::PrimitiveKind::Line;
        line.rect = QRectF(QPointF(kLeft, m_y), QPointF(kRight, m_y));
        line.penWidth = 0.5;
        line.color = Qt::black;
        line.item = QStringLiteral("linha");
        m_pages.pages.back().primitives.push_back(line);
        m_y += 1.5;
    }
    // A page of -1 means the last page. Any other value is an index into the pages, which lets the
    // footer writer reach pages that were laid out earlier.
    void put(const QRectF& rect, const QString& text, int font, int align, const QString& item,
             int page = -1) {
        report::Primitive primitive;
        primitive.kind = report::PrimitiveKind::Text;
        primitive.rect = rect;
        primitive.text = text;
        primitive.font = font;
        primitive.flags = align | Qt::AlignVCenter;
        primitive.color = m_pages.fonts[std::size_t(font)].color;
        primitive.item = item;
        report::Page& target = page < 0 ? m_pages.pages.back() : m_pages.pages[std::size_t(page)];
        target.primitives.push_back(primitive);
    }

private:
    QString fitted(int font, const QString& text, double width) const {
        // Short texts are kept whole and are elided only when they are wider than the column.
        return m_measure.width(font, text) <= width ? text : m_measure.elided(font, text, width);
    }

    report::PageSet& m_pages;
    report::TextMeasure m_measure;
    // Starts at kTop, but nothing is drawn until newPage or ensure adds a page.
    double m_y = kTop;
};

const std::vector<Column>& checkColumns() {
    // The check's name and status are followed by three money columns aligned right. Each column
    // starts 1 after the previous one ends, and the last ends at kLeft + 142 + 28 = 170 from
    // kLeft, which is kRight.
    static const std::vector<Column> columns{{kLeft, 54, Qt::AlignLeft},
                                             {kLeft + 55, 27, Qt::AlignLeft},
                                             {kLeft + 84, 28, Qt::AlignRight},
                                             {kLeft + 113, 28, Qt::AlignRight},
                                             {kLeft + 142, 28, Qt::AlignRight}};
    return columns;
}

const std::vector<Column>& indexColumns() {
    // Code, title, status, page count and first page. The last column ends at kLeft + 157 + 13 =
    // kRight.
    static const std::vector<Column> columns{{kLeft, 18, Qt::AlignLeft},
                                             {kLeft + 19, 99, Qt::AlignLeft},
                                             {kLeft + 120, 21, Qt::AlignLeft},
                                             {kLeft + 142, 14, Qt::AlignRight},
                                             {kLeft + 157, 13, Qt::AlignRight}};
    return columns;
}

// Always opens a new page, so the cover is the first page.
void coverPage(PageWriter& writer, const CoverInfo& info, const std::vector<IndexLine>& index,
               const format::Formatter& formatter) {
    writer.newPage();
    writer.skip(10);
    writer.row({{kLeft, kRight - kLeft, Qt::AlignHCenter}},
               {QStringLiteral("PACOTE DE ANEXOS DO MÊS")}, Title, QStringLiteral("titulo"));
    writer.row({{kLeft, kRight - kLeft, Qt::AlignHCenter}},
               {QStringLiteral("Anexos para o Tribunal de Contas do Estado")}, Regular,
               QStringLiteral("subtitulo"));
    writer.skip(8);
    const std::vector<Column> pair{{kLeft, 45, Qt::AlignLeft},
                                   {kLeft + 46, kRight - kLeft - 46, Qt::AlignLeft}};
    // Counts only the lines that have pages, so this text is the same in both layouts. For
    // example, 12 lines with 9 of them holding pages give "9 gerados de 12".
    const int generated = int(std::count_if(index.begin(), index.end(),
                                            [](const IndexLine& line) { return line.pages > 0; }));
    // An empty entity stands for the package of all entities.
    const QString entity =
        info.entity.isEmpty() ? QStringLiteral("Todas as entidades") : info.entity;
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("Município:"), info.municipality},
        {QStringLiteral("Entidade:"), entity},
        {QStringLiteral("Mês de referência:"), info.monthText},
        {QStringLiteral("Gerado em:"),
         formatter.formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), info.generatedAt)},
        {QStringLiteral("Versão do programa:"), QStringLiteral("QARVEL ") + info.version},
        {QStringLiteral("Anexos:"),
         QStringLiteral("%1 gerados de %2 (veja o índice)").arg(generated).arg(index.size())},
    };
    // Each fact is printed in Bold as a label and value pair, with a gap of 1 after each.
    for (const auto& [label, value] : lines) {
        writer.row(pair, {label, value}, Bold, QStringLiteral("capa"));
        writer.skip(1);
    }
}

void checksSection(PageWriter& writer, const std::vector<CheckLine>& checks,
                   const format::Formatter& formatter) {
    // A formatter pattern with thousands grouping and two decimals, and a leading minus for
    // negative values.
    const QString money = QStringLiteral("#,0.00;-#,0.00");
    // The heading is printed again with "(continuação)" after each page break inside the table.
    const auto heading = [&writer](bool continued) {
        writer.row({{kLeft, kRight - kLeft, Qt::AlignLeft}},
                   {continued ? QStringLiteral("Verificações entre anexos (continuação)")
                              : QStringLiteral("Verificações entre anexos")},
                   Section, QStringLiteral("verificacoes"));
        writer.skip(1);
    };
    writer.skip(8);
    // Asks for room for the heading and a couple of lines together, so the heading is not left
    // alone at the foot of a page.
    writer.ensure(writer.lineHeight(Section) * 3);
    heading(false);
    // With no checks, one sentence replaces the table.
    if (checks.empty()) {
        writer.row({{kLeft, kRight - kLeft, Qt::AlignLeft}},
                   {QStringLiteral("Nenhuma verificação foi feita neste pacote.")}, Regular,
                   QStringLiteral("verificacao"));
        return;
    }
    const QStringList header{QStringLiteral("Verificação"), QStringLiteral("Situação"),
                             QStringLiteral("Primeiro valor"), QStringLiteral("Segundo valor"),
                             QStringLiteral("Diferença")};
    writer.row(checkColumns(), header, Bold, QStringLiteral("verificacao-cabecalho"));
    writer.rule();
    for (const CheckLine& check : checks) {
        // Failing checks are printed in Bold.
        const int font = check.passed ? Regular : Bold;
        const QStringList nameLines =
            writer.measure().wrap(font, check.name, checkColumns()[0].width);
        // Keeps all the wrapped lines of a check's name on one page. When a page was started, the
        // heading, the column header and the rule are repeated.
        if (writer.ensure(writer.lineHeight(font) * nameLines.size())) {
            heading(true);
            writer.row(checkColumns(), header, Bold, QStringLiteral("verificacao-cabecalho"));
            writer.rule();
        }
        // Prints no figures when the check is not compared, and appends " %" to rate figures.
        const auto figure = [&](format::Money value) {
            if (!check.compared)
                return QString();
            const QString text = formatter.formatMoney(money, value);
            return check.percent ? text + QStringLiteral(" %") : text;
        };
        // An explicit status wins; otherwise the status follows passed.
        const QString status =
            !check.status.isEmpty()
                ? check.status
                : (check.passed ? QStringLiteral("Confere") : QStringLiteral("NÃO CONFERE"));
        writer.row(checkColumns(),
                   {nameLines.value(0), status, figure(check.first), figure(check.second),
                    figure(check.difference)},
                   font, QStringLiteral("verificacao"));
        // The name's remaining wrapped lines go in the first column only, below the full row.
        for (int i = 1; i < nameLines.size(); ++i)
            writer.row({checkColumns()[0]}, {nameLines[i]}, font, QStringLiteral("verificacao"));
    }
}

void indexPages(PageWriter& writer, const std::vector<IndexLine>& index) {
    const QStringList header{QStringLiteral("Código"), QStringLiteral("Anexo"),
                             QStringLiteral("Situação"), QStringLiteral("Páginas"),
                             QStringLiteral("Página")};
    const auto heading = [&](bool continued) {
        writer.row({{kLeft, kRight - kLeft, Qt::AlignLeft}},
                   {continued ? QStringLiteral("Índice (continuação)") : QStringLiteral("Índice")},
                   Section, QStringLiteral("indice-titulo"));
        writer.skip(1);
        writer.row(indexColumns(), header, Bold, QStringLiteral("indice-cabecalho"));
        writer.rule();
    };
    // The index always starts on a page of its own.
    writer.newPage();
    heading(false);
    const Column& titleColumn = indexColumns()[1];
    // Reasons span from the title's x to the right margin, which is 151 wide and runs across the
    // status and page columns.
    const Column reasonColumn{titleColumn.x, kRight - titleColumn.x, Qt::AlignLeft};
    for (const IndexLine& line : index) {
        // Annexes that are missing from the merged document are printed in Bold.
        const int font = line.pages > 0 ? Regular : Bold;
        const QStringList titles = writer.measure().wrap(font, line.title, titleColumn.width);
        const QStringList reasons =
            line.reason.isEmpty() ? QStringList()
                                  : writer.measure().wrap(Small, line.reason, reasonColumn.width);
        // The height covers the title lines, the reason lines and the gap of 1, so one entry is
        // never split across pages.
        const double height =
            writer.lineHeight(font) * titles.size() + writer.lineHeight(Small) * reasons.size() + 1;
        if (writer.ensure(height))
            heading(true);
        // A line without pages shows "-" for its page count and first page. In the first layout,
        // firstPage is still unset, but the column takes the same room.
        writer.row(indexColumns(),
                   {line.code, titles.value(0), line.status,
                    line.pages > 0 ? QString::number(line.pages) : QStringLiteral("-"),
                    line.pages > 0 ? QString::number(line.firstPage) : QStringLiteral("-")},
                   font, QStringLiteral("indice"));
        for (int i = 1; i < titles.size(); ++i)
            writer.row({titleColumn}, {titles[i]}, font, QStringLiteral("indice"));
        for (const QString& reason : reasons)
            writer.row({reasonColumn}, {reason}, Small, QStringLiteral("indice-motivo"));
        writer.skip(1);
    }
}

// The fonts are set before the writer is made, and the three sections must run in this order on a
// single writer.
report::PageSet layOut(const CoverInfo& info, const std::vector<CheckLine>& checks,
                       const std::vector<IndexLine>& index, const format::Formatter& formatter) {
    report::PageSet pages;
    pages.fonts = fonts();
    PageWriter writer(pages);
    coverPage(writer, info, index, formatter);
    checksSection(writer, checks, formatter);
    indexPages(writer, index);
    return pages;
}

} // namespace

report::PageSet layOutFront(const CoverInfo& info, const std::vector<CheckLine>& checks,
                            std::vector<IndexLine>& index, const format::Formatter& formatter) {
    // The page numbers take no more room than the dashes they replace: the front keeps its
    // page count once they are known.
    const int front = layOut(info, checks, index, formatter).pageCount();
    // Annexes follow the front pages in index order. For example, with 3 front pages and annexes
    // of 5, 0 and 4 pages, firstPage is 4, 0 and 9, and next ends at 13.
    int next = front + 1;
    for (IndexLine& line : index) {
        line.firstPage = line.pages > 0 ? next : 0;
        next += line.pages;
    }
    // This layout is the same as the first one except that the index's page numbers are now filled
    // in.
    report::PageSet pages = layOut(info, checks, index, formatter);
    // Every page of the merged document: the front pages plus all the annex pages, 12 in the
    // example above.
    const int total = next - 1;
    // This writer's vertical position is never used; it only places the footers through put with
    // an explicit page.
    PageWriter footer(pages);
    // The footer gives the page's number among all pages of the merged document, not just among
    // the front pages.
    for (int page = 0; page < pages.pageCount(); ++page)
        footer.put(
            QRectF(kLeft, kFooter, kRight - kLeft, 5),
            QStringLiteral("%1 - página %2 de %3").arg(info.monthText).arg(page + 1).arg(total),
            Small, Qt::AlignRight, QStringLiteral("rodape"), page);
    return pages;
}

} // namespace qarvel::package
