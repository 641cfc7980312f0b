#include "Lint.h"

namespace gs1::detail {

namespace {

// Reads a coupon's digits field by field; the first fault is kept, with where it is.
class Fields {
public:
    explicit Fields(std::string_view digits) : d_(digits) {}

    // The next `count` digits as `what`; nothing once a fault is found.
    std::optional<std::string_view> take(std::size_t count, const char* what)
    {
        if (fault_)
            return std::nullopt;
        if (at_ + count > d_.size()) {
            fail(std::string("it ends before ") + what, d_.size());
            return std::nullopt;
        }
        const std::string_view field = d_.substr(at_, count);
        at_ += count;
        return field;
    }

    // A one-digit field that must be one of `allowed`.
    std::optional<int> digit(const char* what, std::string_view allowed)
    {
        const std::size_t where = at_;
        const std::optional<std::string_view> f = take(1, what);
        if (!f)
            return std::nullopt;
        if (allowed.find((*f)[0]) == std::string_view::npos) {
            fail(std::string(what) + " is " + std::string(*f) + ", not one of " + Listed(allowed), where);
            return std::nullopt;
        }
        return (*f)[0] - '0';
    }

    // A length digit (`allowed`) and the field of `base` more digits than it says.
    std::optional<std::string_view> sized(const char* what, std::string_view allowed, std::size_t base)
    {
        const std::string length = std::string("the length digit of ") + what;
        const std::optional<int> n = digit(length.c_str(), allowed);
        return n ? take(base + std::size_t(*n), what) : std::nullopt;
    }

    void fail(std::string why, std::size_t where)
    {
        if (!fault_)
            fault_ = std::string(d_) + ": " + why + " (" + At(where) + ")";
    }

    bool atEnd() const { return at_ >= d_.size(); }
    char peek() const { return d_[at_]; }
    std::size_t at() const { return at_; }
    const std::optional<std::string>& fault() const { return fault_; }

private:
    static std::string Listed(std::string_view allowed)
    {
        std::string out;
        for (std::size_t i = 0; i < allowed.size(); ++i)
            out += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + std::string(1, allowed[i]);
        return out;
    }

    std::string_view d_;
    std::size_t at_ = 0;
    std::optional<std::string> fault_;
};

std::optional<std::string> NotDigits(std::string_view v)
{
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!IsDigit(v[i]))
            return std::string(v) + ": a coupon is digits only, not '" + std::string(1, v[i]) + "' (" + At(i) + ")";
    return std::nullopt;
}

// A purchase requirement: its length digit and value, its code, its family code.
void Purchase(Fields& f, const char* which)
{
    const std::string requirement = std::string("the ") + which + " purchase requirement";
    f.sized(requirement.c_str(), "12345", 0);
    const std::string code = requirement + " code";
    f.digit(code.c_str(), "012349");
    const std::string family = std::string("the ") + which + " purchase family code";
    f.take(3, family.c_str());
}

// A further purchase's GS1 Company Prefix: its length digit, 9 when it is the issuer's own.
void SecondCompany(Fields& f, const char* what)
{
    const std::string length = std::string("the length digit of ") + what;
    if (const std::optional<int> n = f.digit(length.c_str(), "01234569"); n && *n != 9)
        f.take(std::size_t(*n) + 6, what);
}

} // namespace

// The North American coupon code: the issuer's GS1 Company Prefix, the offer code, the save value,
// the primary purchase; then optional fields, each opened by its digit and in that order: 1 a
// second purchase, 2 a third, 3 the expiry date, 4 the start date, 5 a serial number, 6 the
// retailer, 9 the miscellaneous flags.
std::optional<std::string> CouponViolation(std::string_view v)
{
    if (std::optional<std::string> digits = NotDigits(v))
        return digits;
    Fields f(v);
    f.sized("the GS1 Company Prefix", "0123456", 6);
    f.take(6, "the offer code");
    f.sized("the save value", "12345", 0);
    Purchase(f, "primary");
    std::optional<std::string_view> expiry, start;
    std::size_t startAt = 0;
    char last = '0';
    while (!f.fault() && !f.atEnd()) {
        const char field = f.peek();
        const std::size_t where = f.at();
        if (std::string_view("1234569").find(field) == std::string_view::npos) {
            f.fail(std::string("no field opens with ") + field + " (1, 2, 3, 4, 5, 6 or 9)", where);
            break;
        }
        if (field <= last) {
            f.fail(std::string("the field opened by ") + field + " comes after a later one, or twice", where);
            break;
        }
        last = field;
        f.take(1, "a field");
        switch (field) {
        case '1':
            f.digit("the additional purchase rules code", "0123");
            Purchase(f, "second");
            SecondCompany(f, "the second purchase's GS1 Company Prefix");
            break;
        case '2':
            Purchase(f, "third");
            SecondCompany(f, "the third purchase's GS1 Company Prefix");
            break;
        case '3':
            expiry = f.take(6, "the expiry date");
            if (expiry && !IsShortDate(*expiry, false))
                f.fail("the expiry date " + std::string(*expiry) + " is not a date", where + 1);
            break;
        case '4':
            startAt = where + 1;
            start = f.take(6, "the start date");
            if (start && !IsShortDate(*start, false))
                f.fail("the start date " + std::string(*start) + " is not a date", where + 1);
            break;
        case '5': f.sized("the serial number", "0123456789", 6); break;
        case '6': f.sized("the retailer's GS1 Company Prefix or GLN", "1234567", 6); break;
        default: // '9'
            f.digit("the save value code", "01256");
            f.digit("the save value's item", "012");
            f.digit("the store coupon flag", "0123456789");
            f.digit("the don't-multiply flag", "01");
        }
    }
    // Both dates YYMMDD in the same window, so their order is the strings' order.
    if (!f.fault() && expiry && start && *start > *expiry)
        f.fail("the start date " + std::string(*start) + " is after the expiry date " + std::string(*expiry), startAt);
    return f.fault();
}

// The positive offer file coupon: the format (0 or 1), the funder's GS1 Company Prefix, the offer
// code and the serial number, nothing after them.
std::optional<std::string> CouponOfferViolation(std::string_view v)
{
    if (std::optional<std::string> digits = NotDigits(v))
        return digits;
    Fields f(v);
    f.digit("the coupon format", "01");
    f.sized("the coupon funder's GS1 Company Prefix", "0123456", 6);
    f.take(6, "the offer code");
    f.sized("the serial number", "0123456789", 6);
    if (!f.fault() && !f.atEnd())
        f.fail("characters follow the serial number", f.at());
    return f.fault();
}

} // namespace gs1::detail
