#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "uikit/storyboards/NumberReader.h"

namespace {

using uikit::NumberReader;

// What a stream reads from the text, for comparison: numbers while it can, then whether it
// stopped at the end (blanks aside) and the character after the last number.
struct Reading {
    std::vector<std::uint64_t> numbers;  // the bits, so that -0 and 0 differ
    bool atEnd = false;
    int next = -1;  // the next character that is not a blank, -1 at the end

    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
    out << "{";
    for (std::uint64_t bits : reading.numbers) {
        out << std::bit_cast<double>(bits) << " ";
    }
    return out << "atEnd " << reading.atEnd << " next " << reading.next << "}";
}

Reading streamReading(const std::string& text, std::size_t count) {
    Reading reading;
    std::istringstream in(text);
    double value = 0;
    while (reading.numbers.size() < count && in >> value) {
        reading.numbers.push_back(std::bit_cast<std::uint64_t>(value));
    }
    if (reading.numbers.size() == count) {
        char next = 0;
        reading.atEnd = (in >> std::ws).eof();
        reading.next = in >> next ? next : -1;
    }
    return reading;
}

Reading readerReading(const std::string& text, std::size_t count) {
    Reading reading;
    NumberReader reader(text);
    while (reading.numbers.size() < count) {
        auto value = reader.number();
        if (!value) {
            break;
        }
        reading.numbers.push_back(std::bit_cast<std::uint64_t>(*value));
    }
    if (reading.numbers.size() == count) {
        reading.atEnd = reader.atEnd();
        auto next = reader.character();
        reading.next = next ? *next : -1;
    }
    return reading;
}

TEST(NumberReaderTest, ReadsWhatAStreamReadsAndStopsWhereItStops) {
    const std::vector<std::string> texts = {
        // Plain numbers, signs, points and exponents.
        "0", "42", "-7", "+7", "3.25", "-0", "-0.0", ".5", "-.5", "+.5", "5.", "007.50", "1e3",
        "1E3", "2.5e-2", "2.5E+2", "1.e5", ".5e1", "0e0", "123456789012345678901234567890",
        // Several, with every kind of blank and stray text after them.
        "1 2 3 4", " \t\n\v\f\r8 9 ", "16 0 200 20", "1 0 0 1 junk", "1,2", "1.5.3", "3:4",
        " 3 : 4 ", "3:", "1 2 3 4e",
        // Not numbers, or not all of one.
        "", "   ", "+", "-", ".", "-.", "+-5", "-+5", "e5", ".e5", "1e", "1e+", "1e-", "1ee5",
        "1e5.5", "inf", "-inf", "nan", "infinity", "0x1A", "1x", "abc", "--1", "٣",
        // Too small (zero or subnormal) and too large for a double.
        "1e-310", "4.9e-324", "2e-324", "1e-400", "-1e-400", "0.0000001e-320", "1e308",
        "1.7976931348623157e308", "1.8e308", "1e400", "-1e400", "100000e-405",
        "1e99999999999999999999", "1e-99999999999999999999"};
    for (const std::string& text : texts) {
        for (std::size_t count : {1, 2, 4}) {
            EXPECT_EQ(readerReading(text, count), streamReading(text, count))
                << "'" << text << "', " << count << " numbers";
        }
    }
}

}  // namespace
