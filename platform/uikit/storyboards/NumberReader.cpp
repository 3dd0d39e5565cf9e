#include "uikit/storyboards/NumberReader.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace uikit {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

// A number from_chars finds out of range, as the stream reads it: the stream's own
// conversion, strtod in the "C" locale, gives zero for a tiny number and infinity for a huge
// one, which the stream refuses.
std::optional<double> outOfRange(std::string_view token) {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", nullptr);
    const double value = strtod_l(std::string(token).c_str(), nullptr, classic);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void NumberReader::skipBlanks() {
    while (position_ < text_.size() && isBlank(text_[position_])) {
        ++position_;
    }
}

std::optional<double> NumberReader::number() {
    skipBlanks();
    // The characters the stream takes for a number; the stream stops at the first one that
    // cannot continue it and fails unless all it took is a number.
    const std::size_t start = position_;
    if (position_ < text_.size() && isSign(text_[position_])) {
        ++position_;
    }
    bool digits = false;
    bool point = false;
    bool exponent = false;
    while (position_ < text_.size()) {
        const char c = text_[position_];
        if (isDigit(c)) {
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && !exponent && digits) {
            exponent = true;
            if (position_ + 1 < text_.size() && isSign(text_[position_ + 1])) {
                ++position_;
            }
        } else {
            break;
        }
        ++position_;
    }
    const std::string_view token = text_.substr(start, position_ - start);
    // from_chars takes a minus sign but no plus sign.
    const std::string_view withoutPlus =
        !token.empty() && token.front() == '+' ? token.substr(1) : token;
    double value = 0;
    const auto [end, error] =
        std::from_chars(withoutPlus.data(), withoutPlus.data() + withoutPlus.size(), value);
    if (end != withoutPlus.data() + withoutPlus.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        return outOfRange(token);
    }
    if (error != std::errc()) {
        return std::nullopt;
    }
    return value;
}

std::optional<char> NumberReader::character() {
    skipBlanks();
    if (position_ == text_.size()) {
        return std::nullopt;
    }
    return text_[position_++];
}

bool NumberReader::atEnd() {
    skipBlanks();
    return position_ == text_.size();
}

}  // namespace uikit
