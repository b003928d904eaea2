#pragma once
// kvar: a small variant value (integer, double, UTF-16 text, fixed integer)
// that converts between its kinds on demand. Conversions, sums and
// comparisons leave their result in a second kvar owned by this one (the
// conversion cache), so a conversion can be handed out by reference.
//
// Integers, doubles and texts of a few characters live inside the object
// (std::u16string's short-string buffer); nothing of them touches the heap.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class kvar {
public:
    enum Kind : int32_t { kkInt = 0, kkDouble = 1, kkText = 2, kkFixed = 3 };

    kvar(int32_t v = 0) : value_{v} {}
    kvar(const char16_t* t) { SetText(t); }
    kvar(std::u16string_view t) { SetText(t); }
    kvar(const std::u16string& t) { SetText(std::u16string_view(t)); }
    kvar(const kvar& o);
    kvar& operator=(const kvar& o);  // Assign: the cache is not touched
    kvar(kvar&& o) noexcept = default;
    kvar& operator=(kvar&& o) noexcept = default;
    ~kvar() = default;

    int32_t Kind() const { return kind_; }

    // Reserves room for a text of n bytes (n / 2 code units); never shrinks.
    void Reserve(int n);
    void SetInt(int32_t v);
    void SetDouble(double d);
    void SetFixed(int32_t v);
    void SetText(const char16_t* t);  // null stores the empty text
    void SetText(std::u16string_view t);
    // Appends to the present text; the kind is neither tested nor changed.
    void AppendText(std::u16string_view t);
    void Assign(const kvar& o) { *this = o; }

    // The cache, holding this value converted to kind k.
    kvar& Convert(int32_t k);
    // Sum or concatenation in the kind of o (see Add rules); held in the
    // cache, or this object itself where the rules say so.
    kvar& Add(const kvar& o);
    kvar& operator+(const kvar& o) { return Add(o); }
    // Compares after converting this value to o's kind; may refill the cache.
    bool Equals(const kvar& o);
    bool operator==(const kvar& o) { return Equals(o); }

    int32_t ToInt() const;
    // The text of Convert(2); valid until the next conversion on this object.
    const char16_t* ToText();
    // Number of code units of a text value; 0 for every other kind.
    int32_t TextLength() const;
    // This object becomes count code units of src's text from start.
    void SubText(const kvar& src, int32_t start, int32_t count);

    // Direct access for C++ callers; none of these touches the cache.
    int32_t IntValue() const { return value_.i; }
    double DoubleValue() const { return value_.d; }
    const std::u16string& Text() const { return text_; }
    std::u16string AsText() const;  // this value as text, computed afresh

    // The value's number rules (base/numbers.h holds the shared ones).
    static int32_t ParseInt(std::u16string_view s);
    static double ParseDouble(std::u16string_view s);
    static std::u16string FormatInt(int32_t v);
    static std::u16string FormatDouble(double d);
    static int32_t TruncDouble(double d);

private:
    kvar& Cache();

    int32_t kind_ = kkInt;
    union Value {
        int32_t i;
        double d;
    } value_{0};
    std::u16string text_;
    std::unique_ptr<kvar> cache_;
};
