/*
 * Parses vertex lists by recursive descent, turning each vertex into nodes appended to a
 * VertexProgram. ParseVertexList runs a Parser whose ParseList uses one of two grammars,
 * CornersVertex or EdgesVertex, for the whole list. Both read through the same small token
 * methods, which advance the shared m_pos, and build through the same node methods, which return
 * the new node's index for use as an operand. A mismatch throws out of any depth, and
 * ParseVertexList turns it into a false return.
 */
#include "shapes/vertex_notation.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <stdexcept>

namespace {

constexpr std::string_view kDot = "\xC2\xB7";      // ·
constexpr std::string_view kArrow = "\xE2\x86\x92"; // →
constexpr std::string_view kMinus = "\xE2\x88\x92"; // −

// The values are those VertexNode::corner expects, clockwise from the top left, so TL is also the
// corner A that CornerLetter numbers 0.
enum Corner : std::uint8_t { TL = 0, TR = 1, BR = 2, BL = 3 };

// A type of its own, so that ParseVertexList catches only syntax errors and lets others, such as a
// failed allocation, through.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Parser {
public:
    Parser(std::string_view text, VertexProgram& program) : m_text(text), m_program(program) {}

    // A blank text is a valid list without roots. After a comma another vertex is required, so a
    // trailing comma is an error.
    void ParseList(VertexNotation notation, std::vector<std::uint32_t>& roots)
    {
        SkipSpace();
        if (AtEnd())
            return;
        for (;;) {
            roots.push_back(notation == VertexNotation::Corners ? CornersVertex() : EdgesVertex());
            SkipSpace();
            if (AtEnd())
                return;
            Expect(",");
        }
    }

    std::size_t Offset() const { return m_pos; }

private:
    // ---- characters -------------------------------------------------------------------------
    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Yields a zero character past the end, which is no digit, letter or sign, so callers can look
    // ahead without checking the length.
    char Peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    void SkipSpace()
    {
        // The cast matters: bytes of the UTF-8 arrow or dot may be negative as char, and isspace
        // must not be given those.
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(Peek())))
            ++m_pos;
    }
    // Leading space is consumed even when s does not follow; apart from that m_pos stays put, so
    // alternatives can be tried one after another.
    bool Accept(std::string_view s)
    {
        SkipSpace();
        if (m_text.substr(m_pos, s.size()) != s)
            return false;
        m_pos += s.size();
        return true;
    }
    void Expect(std::string_view s)
    {
        if (!Accept(s))
            Fail("expected '" + std::string(s) + "'");
    }
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw SyntaxError(what + " at offset " + std::to_string(m_pos));
    }

    int Integer()
    {
        SkipSpace();
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            Fail("expected a number");
        int v = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek())))
            v = v * 10 + (m_text[m_pos++] - '0');
        return v;
    }

    double Decimal()
    {
        SkipSpace();
        const std::size_t start = m_pos;
        while (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.')
            ++m_pos;
        if (start == m_pos)
            Fail("expected a decimal number");
        return std::strtod(std::string(m_text.substr(start, m_pos - start)).c_str(), nullptr);
    }

    // ---- fractions --------------------------------------------------------------------------
    Numerator Term()
    {
        Numerator n;
        if (Accept("adjX"))
            n.perAdjX = 1;
        else if (Accept("adjY"))
            n.perAdjY = 1;
        else
            n.constant = Integer();
        return n;
    }

    // A sum needs its brackets; without them a single term is read. (adjY-20) becomes constant -20
    // and perAdjY 1, which an adjY of 50 later evaluates to 30.
    Numerator NumeratorExpr()
    {
        if (!Accept("("))
            return Term();
        Numerator sum = Term();
        for (;;) {
            int sign;
            if (Accept("+"))
                sign = 1;
            else if (Accept("-") || Accept(kMinus))
                sign = -1;
            else
                break;
            const Numerator t = Term();
            sum.constant += sign * t.constant;
            sum.perAdjX += sign * t.perAdjX;
            sum.perAdjY += sign * t.perAdjY;
        }
        Expect(")");
        return sum;
    }

    struct Fraction {
        Numerator num;
        int den;
    };
    Fraction FractionExpr()
    {
        Fraction f;
        f.num = NumeratorExpr();
        Expect("/");
        f.den = Integer();
        if (f.den <= 0)
            Fail("the denominator must be positive");
        return f;
    }

    // ---- nodes ------------------------------------------------------------------------------
    std::uint32_t CornerNode(std::uint8_t c)
    {
        VertexNode n;
        n.op = VertexNode::Op::Corner;
        n.corner = c;
        return m_program.Add(n);
    }
    // The operands must exist already, as their indices are stored. This places them before their
    // user and keeps the program free of cycles.
    std::uint32_t FractionNode(std::uint32_t from, std::uint32_t to, const Fraction& f)
    {
        VertexNode n;
        n.op = VertexNode::Op::Fraction;
        n.from = from;
        n.to = to;
        n.num = f.num;
        n.den = f.den;
        return m_program.Add(n);
    }
    std::uint32_t MidNode(std::uint32_t a, std::uint32_t b)
    {
        VertexNode n;
        n.op = VertexNode::Op::Mid;
        n.from = a;
        n.to = b;
        return m_program.Add(n);
    }
    std::uint32_t TowardNode(std::uint32_t from, std::uint32_t to, double factor)
    {
        VertexNode n;
        n.op = VertexNode::Op::Toward;
        n.from = from;
        n.to = to;
        n.factor = factor;
        return m_program.Add(n);
    }

    // ---- corners notation -------------------------------------------------------------------
    static int CornerLetter(char c) { return c >= 'A' && c <= 'D' ? c - 'A' : -1; }

    // Steps chain to the left: in A->B(1/2)->C(1/4) the point halfway from A to B becomes the
    // start of the step toward C. The target is read as a primary, so the bracket after a single
    // corner is left for the step's fraction.
    std::uint32_t CornersVertex()
    {
        std::uint32_t v = CornersPrimary();
        for (;;) {
            if (!(Accept(kArrow) || Accept("->")))
                return v;
            const std::uint32_t target = CornersPrimary();
            Expect("(");
            const Fraction f = FractionExpr();
            Expect(")");
            v = FractionNode(v, target, f);
        }
    }

    std::uint32_t CornersPrimary()
    {
        SkipSpace();
        if (Peek() == 'M') {
            ++m_pos;
            Expect("(");
            const auto [p, q] = CornerPair();
            Expect(")");
            return MidNode(CornerNode(p), CornerNode(q));
        }
        if (Peek() == 'T') {
            ++m_pos;
            Expect("(");
            const std::uint32_t from = CornersVertex();
            Expect(",");
            const std::uint32_t to = CornersVertex();
            Expect(",");
            const double factor = Decimal();
            Expect(")");
            return TowardNode(from, to, factor);
        }
        const int first = CornerLetter(Peek());
        if (first < 0)
            Fail("expected a corner");
        // The next character decides: a lone letter is a corner, while two adjacent letters open a
        // pair, which must go on with a fraction or a dot.
        if (CornerLetter(Peek(1)) < 0) {
            ++m_pos;
            return CornerNode(static_cast<std::uint8_t>(first));
        }
        const auto [p, q] = CornerPair();
        // The first fraction is applied to both pairs, the second between the two results. With A
        // (0,0), B (100,0), C (100,80) and D (0,80), AB.DC(1/4; 1/2) gives (25,0) and (25,80),
        // then (25,40).
        if (Accept(kDot) || Accept(".")) {
            const auto [r, s] = CornerPair();
            Expect("(");
            const Fraction v = FractionExpr();
            Expect(";");
            const std::uint32_t a = FractionNode(CornerNode(p), CornerNode(q), v);
            const std::uint32_t b = FractionNode(CornerNode(r), CornerNode(s), v);
            std::uint32_t result;
            if (Accept("M"))
                result = MidNode(a, b);
            else
                result = FractionNode(a, b, FractionExpr());
            Expect(")");
            return result;
        }
        Expect("(");
        const Fraction f = FractionExpr();
        Expect(")");
        return FractionNode(CornerNode(p), CornerNode(q), f);
    }

    std::pair<std::uint8_t, std::uint8_t> CornerPair()
    {
        SkipSpace();
        const int p = CornerLetter(Peek());
        const int q = CornerLetter(Peek(1));
        if (p < 0 || q < 0)
            Fail("expected two corners");
        m_pos += 2;
        return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q)};
    }

    // ---- frame-edges notation ---------------------------------------------------------------
    static bool IsDirection(char c) { return c == 'T' || c == 'B' || c == 'L' || c == 'R'; }

    std::uint32_t EdgesVertex()
    {
        SkipSpace();
        if (Accept("(")) {
            const std::uint32_t from = EdgesVertex();
            Expect("to");
            const std::uint32_t to = EdgesVertex();
            const Fraction f = FractionExpr();
            Expect(")");
            return FractionNode(from, to, f);
        }
        static constexpr std::pair<std::string_view, Corner> kCorners[] = {
            {"TL", TL}, {"TR", TR}, {"BR", BR}, {"BL", BL}};
        // The character after the name must be neither letter nor digit, so TL4 is not taken as
        // the corner TL.
        for (const auto& [name, corner] : kCorners)
            if (m_text.substr(m_pos, 2) == name && !std::isalnum(static_cast<unsigned char>(Peek(2)))) {
                m_pos += 2;
                return CornerNode(corner);
            }
        // First step: the pair of points it gives and whether they lie on the left and right
        // edges (T, B) or on the top and bottom edges (L, R).
        const char first = Peek();
        if (first != 'M' && !IsDirection(first))
            Fail("expected a vertex");
        ++m_pos;
        std::optional<Fraction> firstFraction;
        if (first != 'M')
            firstFraction = FractionExpr();
        SkipSpace();
        const char second = Peek();
        if (second != 'M' && !IsDirection(second))
            Fail("expected a side or a second step");
        ++m_pos;
        std::optional<Fraction> secondFraction;
        // No space is skipped here, so a fraction belongs to the second step only when it touches
        // the letter. In (TL to L8/17 T 1/3) the 1/3 is thus left for the enclosing bracket.
        if (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '(')
            secondFraction = FractionExpr();

        bool leftRightPair;  // the two points lie on the left and right edges
        if (first == 'T' || first == 'B')
            leftRightPair = true;
        else if (first == 'L' || first == 'R')
            leftRightPair = false;
        else  // M: the second part decides which edges' midpoints are meant
            leftRightPair = second == 'L' || second == 'R' || second == 'M';
        // T4/15 gives points on the left and right edges, so only L, R or M can follow, and T4/15
        // B is refused. A first M needs no check, as its pair was chosen from the second letter.
        if (first != 'M' && second != 'M' && (second == 'L' || second == 'R') != leftRightPair)
            Fail("the second part must cross the first");

        std::uint32_t one, two;  // left and right, or top and bottom
        if (first == 'M') {
            // M B2/9 takes the midpoints of the top and bottom edges, M L those of the left and
            // right edges. M M also goes by left and right.
            one = leftRightPair ? MidNode(CornerNode(TL), CornerNode(BL)) : MidNode(CornerNode(TL), CornerNode(TR));
            two = leftRightPair ? MidNode(CornerNode(TR), CornerNode(BR)) : MidNode(CornerNode(BL), CornerNode(BR));
        } else {
            // Each edge is walked from the end the letter names.
            Corner a1, b1, a2, b2;
            switch (first) {
            case 'T': a1 = TL, b1 = BL, a2 = TR, b2 = BR; break;
            case 'B': a1 = BL, b1 = TL, a2 = BR, b2 = TR; break;
            case 'L': a1 = TL, b1 = TR, a2 = BL, b2 = BR; break;
            default:  a1 = TR, b1 = TL, a2 = BR, b2 = BL; break;
            }
            one = FractionNode(CornerNode(a1), CornerNode(b1), *firstFraction);
            two = FractionNode(CornerNode(a2), CornerNode(b2), *firstFraction);
        }
        if (second == 'M') {
            if (secondFraction)
                Fail("a midpoint takes no fraction");
            return MidNode(one, two);
        }
        // L and T name the first point of the pair, R and B the second.
        const bool fromFirst = second == 'L' || second == 'T';
        // L8/17 T ends here with the point 8/17 along the top edge; the matching point on the
        // bottom edge stays in the program as a node no root reaches.
        if (!secondFraction)
            return fromFirst ? one : two;
        // The fraction is measured from the named side: T4/15 R7/36 goes 7/36 of the way from the
        // right point to the left one.
        return fromFirst ? FractionNode(one, two, *secondFraction) : FractionNode(two, one, *secondFraction);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    VertexProgram& m_program;
};

}  // namespace

// Both program and roots are appended to, not cleared, so several lists can go into one program.
// The error text is written only on failure.
bool ParseVertexList(std::string_view text, VertexNotation notation, VertexProgram& program,
                     std::vector<std::uint32_t>& roots, std::string* error)
{
    Parser parser(text, program);
    try {
        parser.ParseList(notation, roots);
        return true;
    } catch (const SyntaxError& e) {
        if (error)
            *error = e.what();
        return false;
    }
}
