/*
 * Compiles a filter text into a tree once, then evaluates that tree against each row's cells. The
 * lexer turns the text into tokens. The parser builds And/Or nodes and comparison leaves by
 * recursive descent, resolving field names to indexes through the dataset. It also fixes each
 * comparison's domain (text, number, date or boolean), so constants are converted once, at parse
 * time. Evaluation walks the tree with short-circuit AND and OR and reads cells by the stored
 * field index. Syntax errors are thrown from the constructor through the lexer's fail.
 */
#include "dataset/FilterExpression.h"

#include "data/error/Errors.h"
#include "dataset/Dataset.h"
#include "dataset/TextCollation.h"

#include <cmath>
#include <limits>
#include <optional>

namespace qarvel::dataset {

namespace {

enum class Domain { Text, Number, Date, Boolean };
enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
enum class DatePart { Year, Month, Day };

// A number compared exactly when both sides are exact (integers and money).
struct Numeric {
    // False when either side is a double, or an integer too large to scale to units;
    // compareNumbers then falls back to value.
    bool exact = true;
    qint64 units = 0; // ten-thousandths, when exact
    double value = 0;

    static Numeric fromInteger(qint64 n) {
        Numeric number;
        number.value = double(n);
        // This is the largest magnitude whose product with kUnit still fits a qint64. Beyond it
        // the number keeps only its double value, since scaling it would overflow.
        constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / format::Money::kUnit;
        number.exact = n <= kLimit && n >= -kLimit;
        number.units = number.exact ? n * format::Money::kUnit : 0;
        return number;
    }
    static Numeric fromMoney(format::Money money) {
        Numeric number;
        number.units = money.units();
        number.value = money.toDouble();
        return number;
    }
    static Numeric fromDouble(double d) {
        Numeric number;
        number.exact = false;
        number.value = d;
        return number;
    }
};

// Returns -1, 0 or 1, or INT_MIN as a no-order mark when a NaN is involved; evaluate turns that
// mark into false for every operator, <> included. An exact side paired with an inexact one
// compares as doubles, so an integer 3 equals a double 3.0.
int compareNumbers(const Numeric& a, const Numeric& b) {
    if (a.exact && b.exact)
        return a.units < b.units ? -1 : (a.units > b.units ? 1 : 0);
    if (std::isnan(a.value) || std::isnan(b.value))
        return std::numeric_limits<int>::min();
    return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
}

struct Operand {
    // Field and DatePart read a cell through field. Text and Number are constants kept as written
    // and converted per comparison by prepareConstant.
    enum class Kind { Field, DatePart, Text, Number } kind = Kind::Text;
    int field = -1;
    FieldType type = FieldType::String;
    DatePart part = DatePart::Month;
    QString text; // a constant as written

    bool isConstant() const { return kind == Kind::Text || kind == Kind::Number; }
};

struct Token {
    enum class Kind { Name, Text, Number, Open, Close, Operator, And, Or, End } kind;
    QString text;
    Op op = Op::Equal;
};

class Lexer {
public:
    Lexer(const QString& text, const QString& source) : m_text(text), m_source(source) {}

    // Skips whitespace and returns the next token; once the text is used up it keeps returning
    // End. Words of letters, digits and underscores become names unless they spell AND or OR in
    // any case, so a field with either of those names cannot be referenced.
    Token next() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        if (m_pos >= m_text.size())
            return {Token::Kind::End, {}};
        const QChar c = m_text[m_pos];
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
                ++m_pos;
            const QString word = m_text.mid(start, m_pos - start);
            if (word.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0)
                return {Token::Kind::And, word};
            if (word.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0)
                return {Token::Kind::Or, word};
            return {Token::Kind::Name, word};
        }
        if (c == u'\'')
            return quoted();
        // A sign counts as part of a number only when a digit follows at once. So '-5' is one
        // Number token, while '- 5' fails on the '-' as an unexpected character.
        if (c.isDigit() ||
            ((c == u'-' || c == u'+') && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit()))
            return number();
        // Consumed before the switch so take() looks at the character after the first symbol, as
        // in '<=' or '<>'.
        ++m_pos;
        switch (c.unicode()) {
        case u'(':
            return {Token::Kind::Open, QStringLiteral("(")};
        case u')':
            return {Token::Kind::Close, QStringLiteral(")")};
        case u'=':
            return op(Op::Equal, QStringLiteral("="));
        case u'<':
            if (take(u'>'))
                return op(Op::NotEqual, QStringLiteral("<>"));
            if (take(u'='))
                return op(Op::LessEqual, QStringLiteral("<="));
            return op(Op::Less, QStringLiteral("<"));
        case u'>':
            if (take(u'='))
                return op(Op::GreaterEqual, QStringLiteral(">="));
            return op(Op::Greater, QStringLiteral(">"));
        // A lone '!' falls through to the error; only '!=' is accepted, as a synonym for '<>'.
        case u'!':
            if (take(u'='))
                return op(Op::NotEqual, QStringLiteral("!="));
            break;
        default:
            break;
        }
        fail(QStringLiteral("caractere inesperado '") + c + u'\'');
    }

    // Every syntax error throws here with the whole source text appended, so messages name the
    // expression but not a position in it.
    [[noreturn]] void fail(const QString& detail) const {
        throw data::dataAccessError(QStringLiteral("Expressão de filtro inválida (") + detail +
                                    QStringLiteral("): ") + m_source);
    }

private:
    static Token op(Op value, const QString& text) {
        Token token{Token::Kind::Operator, text};
        token.op = value;
        return token;
    }

    bool take(QChar c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Starts on the opening quote. A doubled quote adds one quote to the value and reading
    // continues, so 'D''Ávila' yields D'Ávila. A single quote ends the text, and reaching the end
    // first fails.
    Token quoted() {
        QString value;
        ++m_pos;
        while (true) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("texto sem aspas de fechamento"));
            const QChar c = m_text[m_pos++];
            if (c != u'\'') {
                value += c;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == u'\'') {
                value += c;
                ++m_pos;
                continue;
            }
            return {Token::Kind::Text, value};
        }
    }

    // Starts on the first digit or sign and takes digits, plus one fractional part only when a
    // digit follows the dot. No exponent is read, so '1.' yields the number 1 and then fails on
    // the dot.
    Token number() {
        const qsizetype start = m_pos;
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos].isDigit())
            ++m_pos;
        if (m_pos + 1 < m_text.size() && m_text[m_pos] == u'.' && m_text[m_pos + 1].isDigit()) {
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
        }
        return {Token::Kind::Number, m_text.mid(start, m_pos - start)};
    }

    // References, not copies, so the lexer must not outlive the strings it was built with; Parser
    // passes its own text argument for both.
    const QString& m_text;
    const QString& m_source;
    qsizetype m_pos = 0;
};

} // namespace

// An And/Or node owns two children and ignores the comparison members. A Compare node uses only a,
// b, op, domain and the converted constant for whichever side is a constant.
struct FilterExpression::Node {
    enum class Kind { And, Or, Compare } kind = Kind::Compare;
    std::unique_ptr<Node> left, right;

    Operand a, b;
    Op op = Op::Equal;
    Domain domain = Domain::Text;
    // Constants read as the domain, made once.
    std::optional<Numeric> numberA, numberB;
    QDateTime dateA, dateB;
    bool boolA = false, boolB = false;
};

namespace {

using Node = FilterExpression::Node;

class Parser {
public:
    // Reads the first token at once, so m_token always holds the lookahead the grammar functions
    // inspect.
    Parser(const QString& text, const Dataset& dataset) : m_lexer(text, text), m_dataset(dataset) {
        advance();
    }

    // The whole input must form one expression; any token left after it, such as a stray ')',
    // fails.
    std::unique_ptr<Node> parse() {
        std::unique_ptr<Node> root = expression();
        if (m_token.kind != Token::Kind::End)
            m_lexer.fail(QStringLiteral("texto inesperado '") + m_token.text + u'\'');
        return root;
    }

    bool readsComputed() const { return m_readsComputed; }

private:
    void advance() { m_token = m_lexer.next(); }

    // OR level: a chain of conjunctions folded to the left, so 'A=1 OR B=2 AND C=3' becomes
    // Or(A=1, And(B=2, C=3)).
    std::unique_ptr<Node> expression() {
        std::unique_ptr<Node> left = conjunction();
        while (m_token.kind == Token::Kind::Or) {
            advance();
            left = combine(Node::Kind::Or, std::move(left), conjunction());
        }
        return left;
    }

    // AND level, folded to the left the same way: 'A=1 AND B=2 AND C=3' becomes And(And(A=1, B=2),
    // C=3).
    std::unique_ptr<Node> conjunction() {
        std::unique_ptr<Node> left = condition();
        while (m_token.kind == Token::Kind::And) {
            advance();
            left = combine(Node::Kind::And, std::move(left), condition());
        }
        return left;
    }

    static std::unique_ptr<Node> combine(Node::Kind kind, std::unique_ptr<Node> left,
                                         std::unique_ptr<Node> right) {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }

    // A parenthesis opens a nested expression; anything else must be operand, operator, operand.
    // The operator is required, so a bare boolean field cannot stand alone as a condition.
    std::unique_ptr<Node> condition() {
        if (m_token.kind == Token::Kind::Open) {
            advance();
            std::unique_ptr<Node> inner = expression();
            if (m_token.kind != Token::Kind::Close)
                m_lexer.fail(QStringLiteral("falta ')'"));
            advance();
            return inner;
        }
        auto node = std::make_unique<Node>();
        node->a = operand();
        if (m_token.kind != Token::Kind::Operator)
            m_lexer.fail(QStringLiteral("falta o operador de comparação"));
        node->op = m_token.op;
        advance();
        node->b = operand();
        // Bound as soon as both sides are known, so type clashes and bad constants fail during
        // parsing rather than while matching rows.
        bind(*node);
        return node;
    }

    // Takes the lookahead and advances past it. A name directly followed by '(' is read as a date
    // function, and any other name as a field.
    Operand operand() {
        Operand result;
        const Token token = m_token;
        switch (token.kind) {
        case Token::Kind::Text:
            advance();
            result.kind = Operand::Kind::Text;
            result.text = token.text;
            return result;
        case Token::Kind::Number:
            advance();
            result.kind = Operand::Kind::Number;
            result.text = token.text;
            return result;
        case Token::Kind::Name:
            advance();
            if (m_token.kind == Token::Kind::Open)
                return datePart(token.text);
            return fieldOperand(token.text);
        default:
            m_lexer.fail(token.kind == Token::Kind::End
                             ? QStringLiteral("expressão incompleta")
                             : QStringLiteral("texto inesperado '") + token.text + u'\'');
        }
    }

    // Looks the field up by name through the dataset and keeps its index and type; Blob fields are
    // refused. A calculated or lookup field marks the filter as reading computed fields, including
    // one inside month(), year() or day().
    Operand fieldOperand(const QString& name) {
        const Field& field = m_dataset.fieldByName(name);
        if (field.type() == FieldType::Blob)
            m_lexer.fail(QStringLiteral("o campo ") + field.name() +
                         QStringLiteral(" não pode ser comparado"));
        m_readsComputed = m_readsComputed || field.kind() != FieldKind::Data;
        Operand result;
        result.kind = Operand::Kind::Field;
        result.field = field.index();
        result.type = field.type();
        return result;
    }

    // The function name is checked before its argument. The argument must be a bare Date or
    // DateTime field name followed by ')'. The result keeps that field's index and type but has
    // kind DatePart, so it compares as a number.
    Operand datePart(const QString& function) {
        Operand result;
        result.kind = Operand::Kind::DatePart;
        if (function.compare(QLatin1String("month"), Qt::CaseInsensitive) == 0)
            result.part = DatePart::Month;
        else if (function.compare(QLatin1String("year"), Qt::CaseInsensitive) == 0)
            result.part = DatePart::Year;
        else if (function.compare(QLatin1String("day"), Qt::CaseInsensitive) == 0)
            result.part = DatePart::Day;
        else
            m_lexer.fail(QStringLiteral("função desconhecida '") + function + u'\'');
        // Steps over the '(' that operand() saw as lookahead.
        advance();
        if (m_token.kind != Token::Kind::Name)
            m_lexer.fail(QStringLiteral("falta o campo de ") + function);
        const Operand field = fieldOperand(m_token.text);
        if (field.type != FieldType::Date && field.type != FieldType::DateTime)
            m_lexer.fail(function + QStringLiteral(" pede um campo de data"));
        result.field = field.field;
        result.type = field.type;
        advance();
        if (m_token.kind != Token::Kind::Close)
            m_lexer.fail(QStringLiteral("falta ')'"));
        advance();
        return result;
    }

    // Constants have no domain of their own. A field that is neither text, numeric nor boolean is
    // taken as a date, since fieldOperand already refused blobs.
    static std::optional<Domain> domainOf(const Operand& operand) {
        switch (operand.kind) {
        case Operand::Kind::DatePart:
            return Domain::Number;
        case Operand::Kind::Field:
            if (isTextType(operand.type))
                return Domain::Text;
            if (isNumericType(operand.type))
                return Domain::Number;
            if (operand.type == FieldType::Boolean)
                return Domain::Boolean;
            return Domain::Date;
        default:
            return std::nullopt;
        }
    }

    // If both sides have a domain they must agree, so comparing a text field with a numeric one
    // fails. Otherwise the side that has a domain decides. Two constants compare as numbers only
    // when both are Number tokens, so 3 = '3' compares the texts 3 and 3 and holds.
    void bind(Node& node) {
        const std::optional<Domain> a = domainOf(node.a);
        const std::optional<Domain> b = domainOf(node.b);
        if (a && b && *a != *b)
            m_lexer.fail(QStringLiteral("tipos diferentes na comparação"));
        if (a || b)
            node.domain = a ? *a : *b;
        else if (node.a.kind == Operand::Kind::Number && node.b.kind == Operand::Kind::Number)
            node.domain = Domain::Number;
        else
            node.domain = Domain::Text;
        prepareConstant(node, node.a, node.numberA, node.dateA, node.boolA);
        prepareConstant(node, node.b, node.numberB, node.dateB, node.boolB);
    }

    // Reads a constant as the comparison's type; the conversion errors are the field ones.
    static void prepareConstant(const Node& node, const Operand& operand,
                                std::optional<Numeric>& number, QDateTime& date, bool& flag) {
        if (!operand.isConstant())
            return;
        // The other side fixes a date constant's form. Next to a Date field it is read as a date
        // at midnight; otherwise it is read as a date and time.
        const Operand& other = &operand == &node.a ? node.b : node.a;
        switch (node.domain) {
        case Domain::Text:
            return;
        case Domain::Number: {
            bool integer = false;
            // A constant that toLongLong accepts, such as '2023', stays an exact integer. Any
            // other text, such as 1.5, goes through the currency conversion.
            const qint64 whole = operand.text.toLongLong(&integer);
            number = integer ? Numeric::fromInteger(whole)
                             : Numeric::fromMoney(std::get<format::Money>(
                                   convertCell(operand.text, FieldType::Currency, QString())));
            return;
        }
        case Domain::Date:
            if (other.type == FieldType::Date)
                date = naiveDateTime(
                    std::get<QDate>(convertCell(operand.text, FieldType::Date, QString())),
                    QTime(0, 0));
            else
                date =
                    std::get<QDateTime>(convertCell(operand.text, FieldType::DateTime, QString()));
            return;
        case Domain::Boolean:
            // Against a boolean field, a number constant is true when nonzero, so 0 means false
            // and 2 means true. A text constant goes through the boolean conversion.
            if (operand.kind == Operand::Kind::Number)
                flag = operand.text.toDouble() != 0;
            else
                flag = std::get<bool>(convertCell(operand.text, FieldType::Boolean, QString()));
            return;
        }
    }

    Lexer m_lexer;
    const Dataset& m_dataset;
    Token m_token{Token::Kind::End, {}};
    bool m_readsComputed = false;
};

// Constants yield their text as written. A field cell that holds no QString, such as a null,
// yields an empty view, which is why a null text equals ''. The view points into the cell or the
// node, so it is used only while both live.
QStringView textOf(const Operand& operand, const std::vector<Cell>& cells) {
    if (operand.kind != Operand::Kind::Field)
        return operand.text;
    if (const auto* text = std::get_if<QString>(&cells[std::size_t(operand.field)]))
        return *text;
    return QStringView();
}

// Constants return the value made in prepareConstant. A date function reads a Date or DateTime
// cell and returns its year, month or day as an exact integer; a null or invalid date gives
// nullopt. A plain field gives an exact number for integers and money, an inexact one for doubles,
// and nullopt for null.
std::optional<Numeric> numberOf(const Operand& operand, const std::optional<Numeric>& constant,
                                const std::vector<Cell>& cells) {
    if (operand.isConstant())
        return constant;
    const Cell& cell = cells[std::size_t(operand.field)];
    if (operand.kind == Operand::Kind::DatePart) {
        QDate date;
        if (const auto* d = std::get_if<QDate>(&cell))
            date = *d;
        else if (const auto* dt = std::get_if<QDateTime>(&cell))
            date = dt->date();
        if (!date.isValid())
            return std::nullopt;
        switch (operand.part) {
        case DatePart::Year:
            return Numeric::fromInteger(date.year());
        case DatePart::Month:
            return Numeric::fromInteger(date.month());
        case DatePart::Day:
            return Numeric::fromInteger(date.day());
        }
    }
    if (const auto* n = std::get_if<qint64>(&cell))
        return Numeric::fromInteger(*n);
    if (const auto* m = std::get_if<format::Money>(&cell))
        return Numeric::fromMoney(*m);
    if (const auto* d = std::get_if<double>(&cell))
        return Numeric::fromDouble(*d);
    return std::nullopt;
}

// A Date cell becomes midnight of that day, the same form prepareConstant gives a constant
// compared with a Date field, so both sides compare as QDateTime.
std::optional<QDateTime> dateOf(const Operand& operand, const QDateTime& constant,
                                const std::vector<Cell>& cells) {
    if (operand.isConstant())
        return constant;
    const Cell& cell = cells[std::size_t(operand.field)];
    if (const auto* d = std::get_if<QDate>(&cell))
        return naiveDateTime(*d, QTime(0, 0));
    if (const auto* dt = std::get_if<QDateTime>(&cell))
        return *dt;
    return std::nullopt;
}

// A cell that holds no bool, such as a null, gives nullopt, which makes the comparison false.
std::optional<bool> boolOf(const Operand& operand, bool constant, const std::vector<Cell>& cells) {
    if (operand.isConstant())
        return constant;
    if (const auto* b = std::get_if<bool>(&cells[std::size_t(operand.field)]))
        return *b;
    return std::nullopt;
}

// Turns a three-way result into the operator's verdict; for example c = -1 holds for <, <= and <>.
bool holds(Op op, int c) {
    switch (op) {
    case Op::Equal:
        return c == 0;
    case Op::NotEqual:
        return c != 0;
    case Op::Less:
        return c < 0;
    case Op::Greater:
        return c > 0;
    case Op::LessEqual:
        return c <= 0;
    case Op::GreaterEqual:
        return c >= 0;
    }
    return false;
}

// AND and OR short-circuit, so the right child is not evaluated once the left one decides.
bool evaluate(const Node& node, const std::vector<Cell>& cells) {
    switch (node.kind) {
    case Node::Kind::And:
        return evaluate(*node.left, cells) && evaluate(*node.right, cells);
    case Node::Kind::Or:
        return evaluate(*node.left, cells) || evaluate(*node.right, cells);
    case Node::Kind::Compare:
        break;
    }
    switch (node.domain) {
    case Domain::Text: {
        const QStringView a = textOf(node.a, cells);
        const QStringView b = textOf(node.b, cells);
        // = and <> compare code units exactly, so case and accents count; only the ordering
        // operators go through compareText.
        if (node.op == Op::Equal || node.op == Op::NotEqual)
            return (a == b) == (node.op == Op::Equal);
        return holds(node.op, compareText(a, b));
    }
    case Domain::Number: {
        const std::optional<Numeric> a = numberOf(node.a, node.numberA, cells);
        const std::optional<Numeric> b = numberOf(node.b, node.numberB, cells);
        // A null on either side makes every operator false, <> included, so 'X <> 5' skips rows
        // where X is null.
        if (!a || !b)
            return false;
        const int c = compareNumbers(*a, *b);
        return c != std::numeric_limits<int>::min() && holds(node.op, c);
    }
    case Domain::Date: {
        const std::optional<QDateTime> a = dateOf(node.a, node.dateA, cells);
        const std::optional<QDateTime> b = dateOf(node.b, node.dateB, cells);
        if (!a || !b)
            return false;
        return holds(node.op, *a < *b ? -1 : (*b < *a ? 1 : 0));
    }
    case Domain::Boolean: {
        const std::optional<bool> a = boolOf(node.a, node.boolA, cells);
        const std::optional<bool> b = boolOf(node.b, node.boolB, cells);
        if (!a || !b)
            return false;
        // false counts as 0 and true as 1, so true > false holds.
        return holds(node.op, int(*a) - int(*b));
    }
    }
    return false;
}

} // namespace

// readsComputed is read only after parse(), since fieldOperand sets it while parsing.
FilterExpression::FilterExpression(const QString& text, const Dataset& dataset) {
    Parser parser(text, dataset);
    m_root = parser.parse();
    m_readsComputed = parser.readsComputed();
}

FilterExpression::~FilterExpression() = default;

// Cells are read by each field's index, so the vector must reach every field the expression names.
bool FilterExpression::matches(const std::vector<Cell>& cells) const {
    return evaluate(*m_root, cells);
}

} // namespace qarvel::dataset
