// The two fixed-shape evaluators of the language: the condition of IF and WHILE, and the
// right-hand side of SET. Both work on the token codes of the current line, take their operands
// with the argument rules of the handlers and write their trace lines to the debug log.

#include <cstdint>
#include <string>
#include <utility>

#include "scrx16/engine/ansi_text.h"
#include "scrx16/engine/handlers.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {
namespace {

bool isLogical(TokenCode code) { return code == kw::AND || code == kw::OR || code == kw::XOR; }

// Works on bits, not truth values: 6 AND 3 gives 2. A token other than AND or OR is taken as XOR,
// so callers check with isLogical first.
std::int32_t applyLogical(TokenCode op, std::int32_t x, std::int32_t y) {
  if (op == kw::AND) return x & y;
  if (op == kw::OR) return x | y;
  return x ^ y;
}

// The comparison `op` on the sign of (left - right); false with `known` cleared for a token
// that is no comparison operator.
bool compare(TokenCode op, int order, bool& known) {
  known = true;
  if (op == kw::EQUAL) return order == 0;
  if (op == kw::NOT_EQUAL) return order != 0;
  if (op == kw::GREATER_EQUAL) return order >= 0;
  if (op == kw::LESS_EQUAL) return order <= 0;
  if (op == kw::GREATER) return order > 0;
  if (op == kw::LESS) return order < 0;
  known = false;
  return false;
}

// Looks at the first one or two characters only, so "12AB" passes while "+5" and an empty text
// fail. With signNeedsDigit a lone "-" fails too.
bool startsNumeric(const std::string& value, bool signNeedsDigit) {
  if (value.empty()) return false;
  if (value[0] >= '0' && value[0] <= '9') return true;
  if (value[0] != '-') return false;
  return !signNeedsDigit || (value.size() > 1 && value[1] >= '0' && value[1] <= '9');
}

}  // namespace

// IF/WHILE condition: a b c [d e] with a number or variable first (numeric, with an optional
// AND/OR/XOR step), or a string literal first (text comparison).
Code EvaluateCondition(Interpreter& run) {
  StatementContext& c = run.context;
  // Cleared before anything can fail, so each early error return leaves the condition false.
  c.continueLine = false;
  const std::size_t first = c.argIndex;
  const TokenCode a = c.tokenAt(first);
  Code code = kOk;
  bool truth = false;
  bool known = false;

  if (a == TK_VARIABLE || a == TK_NUMBER) {
    // paramNo is set before each operand is read, so that after a failure the context still tells
    // which operand was at fault.
    c.paramNo = 1;
    std::int32_t x = run.TakeNumberAt(first);
    if (c.lastArgumentError) return c.lastArgumentError;
    c.paramNo = 2;
    // The operands sit two tokens apart with the operator between them, hence first + 2 here and
    // first + 1 for the operator.
    std::int32_t y = run.TakeNumberAt(first + 2);
    if (c.lastArgumentError) return c.lastArgumentError;
    run.TraceLine("Numeric Comparision\r\n");
    run.TraceLine("Par1: ", x, "  Par2: ", y, "\r\n");
    const TokenCode b = c.tokenAt(first + 1);
    if (isLogical(b)) {
      run.TraceLine("Logical op\r\n");
      x = applyLogical(b, x, y);
      c.paramNo = 3;
      // Moving two tokens on makes the old second operand the base, so the offsets +1 and +2 below
      // work for both shapes. In 6 AND 3 > 1, x becomes 2, the operator is read at first + 3 and
      // the last operand at first + 4.
      c.argIndex += 2;
      y = run.TakeNumberAt(c.argIndex + 2);
      if (c.lastArgumentError) return c.lastArgumentError;
    }
    run.TraceLine("Par1: ", x, "  Par2: ", y, "\r\n");
    // The order comes from two comparisons instead of x - y, which could overflow for operands of
    // opposite sign.
    truth = compare(c.tokenAt(c.argIndex + 1), x < y ? -1 : (x > y ? 1 : 0), known);
    if (!known) code = kErrInvalidComparisonOperator;
    // Leaves argIndex behind the last operand: first + 3 for the short shape, first + 5 with a
    // logical step.
    c.argIndex += 3;
  } else if (a == TK_STRING) {
    // The type of the second operand is checked before either text is taken, so a number compared
    // with a literal is an error and not a conversion.
    const TokenCode second = c.tokenAt(first + 2);
    if (second != TK_STRING && second != TK_VARIABLE) {
      c.paramNo = 2;
      return kErrInvalidStringParameter;
    }
    const std::string s = run.TakeStringAt(first, true);
    const std::string t = run.TakeStringAt(first + 2, true);
    run.TraceLine("String Comparision\r\n");
    run.TraceLine("Par1: '", s, "'  Par2: '", t, "'\r\n");
    truth = compare(c.tokenAt(first + 1), lstrcmpAnsi(s, t), known);
    if (!known) code = kErrInvalidComparisonOperator;
    c.argIndex += 3;
  } else {
    c.paramNo = 1;
    return kErrInvalidComparisonValue;
  }
  // An unknown operator counts as false as well, so the rest of the line is not run on an error.
  c.continueLine = truth && code == kOk;
  run.TraceLine("Result: ", c.continueLine ? "True" : "False", "\r\n");
  return code;
}

namespace {

// When error is set, value and next carry no result; evaluateFunction returns early and leaves
// next at 0.
struct Operand {
  Code error = kOk;
  std::string value;
  std::size_t next = 0;  // token after the operand (after the ")" of a function)
};

// Argument i (0-based) of the function whose keyword is at `keyword`.
std::size_t argumentToken(std::size_t keyword, int i) {
  // Arguments alternate with separators: for a keyword at token 3 they are at 4, 6 and 8.
  return keyword + 1 + 2 * static_cast<std::size_t>(i);
}

Code takeText(Interpreter& run, std::size_t token, std::string& out) {
  const TokenCode code = run.context.tokenAt(token);
  if (code == TK_STRING) {
    out = run.TakeStringAt(token, false);
    return kOk;
  }
  if (code == TK_VARIABLE) {
    out = run.TakeStringAt(token, true);
    return kOk;
  }
  return kErrInvalidStringParameter;
}

// Both limits are inclusive. An error from reading the number is reported before the range is
// looked at.
Code takeCount(Interpreter& run, std::size_t token, std::int32_t low, std::int32_t high,
               std::int32_t& out) {
  out = run.TakeNumberAt(token);
  if (run.context.lastArgumentError) return run.context.lastArgumentError;
  if (out < low || out > high) return kErrSubscriptOutOfRange;
  return kOk;
}

// Handles one text function by reading its arguments through the two lambdas, which note the
// argument number and return the error code. The || chains assign each code to result.error and
// stop at the first failure, so later arguments are not read. A function without a branch of its
// own is treated as LEN.
Operand evaluateFunction(Interpreter& run, TokenCode function, std::size_t at) {
  StatementContext& c = run.context;
  Operand result;
  auto text = [&](int i, std::string& out) {
    // Argument 0 counts as parameter 2, so the third argument of MID is reported as parameter 4.
    c.paramNo = 2 + i;
    return takeText(run, argumentToken(at, i), out);
  };
  auto count = [&](int i, std::int32_t low, std::int32_t high, std::int32_t& out) {
    c.paramNo = 2 + i;
    return takeCount(run, argumentToken(at, i), low, high, out);
  };
  std::string s;
  std::int32_t n = 0;
  std::int32_t length = 0;
  int arguments = 1;
  if (function == kw::LEFT || function == kw::RIGHT) {
    arguments = 2;
    if ((result.error = text(0, s)) || (result.error = count(1, 0, 254, n))) return result;
    // Limits the count to the text length. RIGHT needs this, because s.size() - size is unsigned
    // and would wrap for a larger count. RIGHT of "SETUP" with 2 takes substr(3), "UP".
    const auto size =
        static_cast<std::size_t>(n) < s.size() ? static_cast<std::size_t>(n) : s.size();
    result.value = function == kw::LEFT ? s.substr(0, size) : s.substr(s.size() - size);
  } else if (function == kw::MID) {
    arguments = 3;
    if ((result.error = text(0, s)) || (result.error = count(1, 0, 254, n)) ||
        (result.error = count(2, 0, 254, length)))
      return result;
    const std::size_t start = n > 0 ? static_cast<std::size_t>(n - 1) : 0;  // start 0 reads as 1
    // substr throws when the start is past the end, so such a start gives an empty text. A length
    // that is too long is simply cut: MID of "SETUP" from 4 for 9 gives "UP".
    result.value =
        start < s.size() ? s.substr(start, static_cast<std::size_t>(length)) : std::string();
  } else if (function == kw::UCASE || function == kw::LCASE) {
    if ((result.error = text(0, s))) return result;
    result.value = function == kw::UCASE ? ansiUpper(s) : ansiLower(s);
  } else if (function == kw::INSTR) {
    arguments = 3;
    std::string sought;
    if ((result.error = count(0, 1, 255, n)) || (result.error = text(1, s)) ||
        (result.error = text(2, sought)))
      return result;
    std::size_t found = std::string::npos;
    // The search starts at position n, but the result counts from the start of the text: looking
    // for "A" in "BANANA" from 3 finds index 3 and gives 4. A start past the end, or no match,
    // gives 0.
    if (static_cast<std::size_t>(n) <= s.size())
      found = s.find(sought, static_cast<std::size_t>(n - 1));
    result.value =
        unsignedText(found == std::string::npos ? 0 : static_cast<std::int32_t>(found + 1));
  } else {  // LEN(
    if ((result.error = text(0, s))) return result;
    result.value = unsignedText(static_cast<std::int32_t>(s.size()));
  }
  // Steps over the keyword, the arguments, the separators and the closing bracket: LEFT at token 3
  // has two arguments, so the next token is 3 + 4 + 1 = 8.
  result.next = at + 2 * static_cast<std::size_t>(arguments) + 1;
  return result;
}

// The caller must have excluded other operators and a zero divisor. Unsigned arithmetic makes
// overflow wrap where signed overflow would be undefined: 2147483647 + 1 gives -2147483648.
// Dividing in 64 bits does the same for -2147483648 / -1.
std::int32_t arithmetic(TokenCode op, std::int32_t x, std::int32_t y) {
  const auto ux = static_cast<std::uint32_t>(x);
  const auto uy = static_cast<std::uint32_t>(y);
  if (op == '*') return static_cast<std::int32_t>(ux * uy);
  if (op == '+') return static_cast<std::int32_t>(ux + uy);
  if (op == '-') return static_cast<std::int32_t>(ux - uy);
  // Division truncates toward zero; the one quotient that does not fit wraps around.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(x) / y);
}

}  // namespace

// SET %V% = right-hand side: a function, NOT, a variable, a literal or a number, then at most
// one logical step (after a variable or number) and one arithmetic step.
Code EvaluateAssignment(Interpreter& run) {
  StatementContext& c = run.context;
  c.paramNo = 1;
  if (c.tokenAt(c.argIndex) != TK_VARIABLE || c.tokenAt(c.argIndex + 1) != '=')
    return kErrMissingVariableName;
  c.paramNo = 2;
  const std::string target = run.TakeVariableName();
  // Passes the variable and the equals sign, so argIndex stands on the right-hand side.
  c.argIndex += 2;

  const std::size_t at = c.argIndex;
  const TokenCode first = c.tokenAt(at);
  Operand operand;
  if (first == kw::LEFT || first == kw::RIGHT || first == kw::MID || first == kw::UCASE ||
      first == kw::LCASE || first == kw::INSTR || first == kw::LEN) {
    operand = evaluateFunction(run, first, at);
    if (operand.error) return operand.error;
  } else if (first == kw::NOT) {
    // A logical NOT, unlike the bitwise AND, OR and XOR: 0 gives 1 and any other number gives 0.
    const std::int32_t n = run.TakeNumberAt(at + 1);
    if (c.lastArgumentError) return c.lastArgumentError;
    operand.value = unsignedText(n == 0 ? 1 : 0);
    operand.next = at + 2;
  } else if (first == TK_VARIABLE) {
    operand.value = run.TakeStringAt(at, true);
    operand.next = at + 1;
  } else if (first == TK_STRING) {
    operand.value = run.TakeStringAt(at, false);
    operand.next = at + 1;
  } else if (first == TK_NUMBER) {
    operand.value = unsignedText(run.TakeNumberAt(at));
    operand.next = at + 1;
  } else {
    return kErrInvalidParameters;
  }
  std::string value = std::move(operand.value);
  // The first operand is stored before a further step is looked at, so an error in that step
  // leaves this value in the target.
  Code code = run.SetVariable(target, value);
  std::size_t next = operand.next;

  // Runs before the arithmetic step and feeds it, so evaluation goes from left to right: 6 AND 3 +
  // 1 gives 2 and then 3.
  if (code == kOk && (first == TK_VARIABLE || first == TK_NUMBER) && isLogical(c.tokenAt(next))) {
    if (!startsNumeric(value, false)) return kErrInvalidNumericParameter;
    ++c.paramNo;
    const std::int32_t y = run.TakeNumberAt(next + 1);
    if (c.lastArgumentError) return c.lastArgumentError;
    value = unsignedText(applyLogical(c.tokenAt(next), parseWrappingDecimal(value), y));
    code = run.SetVariable(target, value);
    // Passes the logical operator and its operand, so that the arithmetic check below sees what
    // follows them.
    next += 2;
  }

  if (code == kOk && c.tokenAt(next) != TK_END) {
    // Raised once for the value on the left and again for the operand on the right, so each
    // failure carries its own number.
    ++c.paramNo;
    if (!startsNumeric(value, true)) return kErrInvalidNumericParameter;
    ++c.paramNo;
    const TokenCode op = c.tokenAt(next);
    const std::int32_t y = run.TakeNumberAt(next + 1);
    // Kept aside so that a wrong operator is reported first when both the operator and the operand
    // are bad.
    const Code takeError = c.lastArgumentError;
    if (op != '*' && op != '+' && op != '-' && op != '/') return kErrInvalidArithmeticOperator;
    if (takeError) return takeError;
    if (op == '/' && y == 0) return kErrDivisionByZero;
    code = run.SetVariable(target, unsignedText(arithmetic(op, parseWrappingDecimal(value), y)));
  }
  return code;
}

}  // namespace scrx16
