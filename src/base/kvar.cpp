/*
 * Implements the variant's conversions and arithmetic around a cache kvar that is created on first
 * use. Convert, Add and Equals write into that cache and return it, or read it, by reference, so a
 * result stays valid only until the next such call on the same object. ToText hands out a pointer
 * into the cache's text for the same reason. Copying never copies the cache. Number parsing and
 * truncation go through the shared rules in base/numbers.
 */
#include "base/kvar.h"

#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

// Only a text value copies text_. A number whose text_ still holds an earlier text gets an empty
// text_ in the copy.
kvar::kvar(const kvar& o) : kind_(o.kind_), value_(o.value_)
{
    if (kind_ == kkText)
        text_ = o.text_;
}

// A text goes through SetText; other kinds copy kind and value only, leaving this object's text_
// and cache as they were.
kvar& kvar::operator=(const kvar& o)
{
    if (&o == this)
        return *this;
    switch (o.kind_) {
    case kkText:
        SetText(std::u16string_view(o.text_));
        break;
    default:
        kind_ = o.kind_;
        value_ = o.value_;
        break;
    }
    return *this;
}

void kvar::Reserve(int n)
{
    // n counts bytes, so n = 10 reserves 5 code units; a request no larger than the present
    // capacity does nothing.
    if (n > 0 && static_cast<size_t>(n) / 2 > text_.capacity())
        text_.reserve(static_cast<size_t>(n) / 2);
}

void kvar::SetInt(int32_t v)
{
    kind_ = kkInt;
    value_.i = v;
}

void kvar::SetDouble(double d)
{
    kind_ = kkDouble;
    value_.d = d;
}

void kvar::SetFixed(int32_t v)
{
    kind_ = kkFixed;
    value_.i = v;
}

void kvar::SetText(const char16_t* t)
{
    SetText(t ? std::u16string_view(t) : std::u16string_view());
}

void kvar::SetText(std::u16string_view t)
{
    kind_ = kkText;
    text_.assign(t);  // safe also for a part of our own text
}

void kvar::AppendText(std::u16string_view t)
{
    text_.append(t);  // safe also for a part of our own text
}

// The cache starts as the integer 0; it gets a cache of its own only if something converts it in
// turn.
kvar& kvar::Cache()
{
    if (!cache_)
        cache_ = std::make_unique<kvar>(0);
    return *cache_;
}

int32_t kvar::TruncDouble(double d)
{
    return WrapTruncToInt32(d);
}

int32_t kvar::ParseInt(std::u16string_view s)
{
    return ParseLeadingInt(s);
}

double kvar::ParseDouble(std::u16string_view s)
{
    // White space here is the space character plus tab through carriage return, as in
    // ParseLeadingInt.
    size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r')))
        ++i;
    // The accepted characters are gathered as ASCII so that from_chars, which reads char, can
    // parse them; the sign is left out and applied at the end.
    std::string ascii;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    auto isDigit = [&](size_t k) { return k < s.size() && s[k] >= u'0' && s[k] <= u'9'; };
    size_t digits = 0;
    while (isDigit(i)) {
        ascii += static_cast<char>(s[i++]);
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ascii += '.';
        ++i;
        while (isDigit(i)) {
            ascii += static_cast<char>(s[i++]);
            ++digits;
        }
    }
    // Text without a digit, such as "." or "-", gives 0.
    if (digits == 0)
        return 0.0;
    // An exponent is kept only when a digit follows its optional sign, so "1e" and "1e+x" read as
    // 1.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        size_t k = i + 1;
        std::string exponent = "e";
        if (k < s.size() && (s[k] == u'+' || s[k] == u'-'))
            exponent += static_cast<char>(s[k++]);
        if (isDigit(k)) {
            while (isDigit(k))
                exponent += static_cast<char>(s[k++]);
            ascii += exponent;
        }
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)end;
    // On a range error from_chars leaves value unchanged, so it is set here: "1e400" gives
    // infinity, "-1e400" minus infinity, and "1e-400" gives 0.
    if (error == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the exponent's sign.
        auto e = ascii.find('e');
        bool tiny = e != std::string::npos && e + 1 < ascii.size() && ascii[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

std::u16string kvar::FormatInt(int32_t v)
{
    // The longest int32 text, "-2147483648", has 11 characters, so 16 always suffice.
    char buffer[16];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
    (void)error;
    return std::u16string(buffer, end);
}

std::u16string kvar::FormatDouble(double d)
{
    char buffer[40];
    // Keeps 15 significant digits: 0.1 prints "0.1" and 1e20 prints "1e+20". When the output is
    // cut off, snprintf stores 39 characters, hence the cap.
    int n = std::snprintf(buffer, sizeof buffer, "%.15g", d);
    if (n < 0)
        n = 0;
    if (n > 39)
        n = 39;
    return std::u16string(buffer, buffer + n);
}

std::u16string kvar::AsText() const
{
    switch (kind_) {
    case kkText:
        return text_;
    case kkDouble:
        return FormatDouble(value_.d);
    default:
        return FormatInt(value_.i);
    }
}

// Only the field of kind k is refreshed in the cache; its other fields keep what earlier
// conversions left.
kvar& kvar::Convert(int32_t k)
{
    kvar& c = Cache();
    switch (k) {
    case kkInt:
    case kkFixed:
        c.value_.i = ToInt();
        break;
    case kkDouble:
        c.value_.d = kind_ == kkText     ? ParseDouble(text_)
                     : kind_ == kkDouble ? value_.d
                                         : static_cast<double>(value_.i);
        break;
    case kkText:
        if (kind_ == kkText)
            c.text_.assign(text_);
        else
            c.text_.assign(AsText());
        break;
    default:
        break;
    }
    c.kind_ = k;
    return c;
}

kvar& kvar::Add(const kvar& other)
{
    // The right operand may be our own cache, which Convert overwrites.
    kvar copy;
    // Convert below overwrites the cache before o is read, so a call like a.Add(a.Convert(1)) must
    // read a copy instead.
    const kvar& o = (cache_ && &other == cache_.get()) ? (copy = other, copy) : other;

    // A fixed value adds only ints and doubles, and the result stays fixed in the cache. Adding a
    // text or another fixed returns this object unchanged.
    if (kind_ == kkFixed) {
        if (o.kind_ == kkText || o.kind_ == kkFixed)
            return *this;
        kvar& c = Cache();
        c.kind_ = kkFixed;
        // Integer sums wrap as uint32: fixed 2147483647 + 1 gives -2147483648. Double sums are
        // truncated: fixed 5 + 2.7 gives 7.
        if (o.kind_ == kkInt)
            c.value_.i = static_cast<int32_t>(static_cast<uint32_t>(value_.i) + static_cast<uint32_t>(o.value_.i));
        else
            c.value_.i = TruncDouble(static_cast<double>(value_.i) + o.value_.d);
        return c;
    }
    // The result takes the right operand's kind: int 1 + text "2" gives text "12", while text "2"
    // + int 1 gives int 3.
    kvar& c = Convert(o.kind_);
    switch (o.kind_) {
    case kkInt:
        c.value_.i = static_cast<int32_t>(static_cast<uint32_t>(c.value_.i) + static_cast<uint32_t>(o.value_.i));
        return c;
    case kkDouble:
        c.value_.d += o.value_.d;
        return c;
    case kkText:
        c.AppendText(o.text_);
        return c;
    // A fixed right operand returns this object, yet the cache has already been overwritten by the
    // conversion above.
    default:
        return *this;
    }
}

bool kvar::Equals(const kvar& other)
{
    kvar copy;
    const kvar& o = (cache_ && &other == cache_.get()) ? (copy = other, copy) : other;

    // A fixed value compares its integer with ints and fixeds, and with a truncated double, so
    // fixed 3 equals 3.9; a text never matches it.
    if (kind_ == kkFixed) {
        switch (o.kind_) {
        case kkInt:
        case kkFixed:
            return value_.i == o.value_.i;
        case kkDouble:
            return value_.i == TruncDouble(o.value_.d);
        default:
            return false;
        }
    }
    // Comparison happens in o's kind: text "12abc" equals int 12, since ParseInt reads only the
    // leading digits.
    const kvar& c = Convert(o.kind_);
    switch (o.kind_) {
    case kkDouble:
        return c.value_.d == o.value_.d;
    case kkText:
        return c.text_ == o.text_;
    default:
        return c.value_.i == o.value_.i;
    }
}

int32_t kvar::ToInt() const
{
    switch (kind_) {
    case kkDouble:
        // Wraps instead of saturating: 4294967297.0 gives 1.
        return TruncDouble(value_.d);
    case kkText:
        return ParseInt(text_);
    default:
        return value_.i;
    }
}

const char16_t* kvar::ToText()
{
    // The pointer is into the cache's text and changes with the next Convert, Add or Equals on
    // this object.
    return Convert(kkText).text_.c_str();
}

int32_t kvar::TextLength() const
{
    return kind_ == kkText ? static_cast<int32_t>(text_.size()) : 0;
}

void kvar::SubText(const kvar& src, int32_t start, int32_t count)
{
    // This object keeps its previous value when src is not a text or the range is empty.
    if (src.kind_ != kkText || start < 0 || count <= 0)
        return;
    const auto length = static_cast<int64_t>(src.text_.size());
    if (start >= length)
        return;
    // The count is cut at the end of the text: "abcdef" from 4 with count 10 gives "ef".
    if (count > length - start)
        count = static_cast<int32_t>(length - start);
    std::u16string part = src.text_.substr(static_cast<size_t>(start), static_cast<size_t>(count));
    kind_ = kkText;
    text_ = std::move(part);
}
