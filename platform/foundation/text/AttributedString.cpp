/*
 * Keeps UTF-8 text, its UTF-16 length and a sorted list of runs that cover [0, length) without
 * gaps. Mutators cut runs at the edges of a range, change the runs inside it, then merge equal
 * neighbours, so runs() always shows neighbours with differing attributes. Lookups scan the runs
 * linearly.
 */
#include "foundation/text/AttributedString.h"

#include <algorithm>
#include <iterator>

#include "foundation/text/String.h"

namespace foundation {

namespace {

// A copy of the value or nullopt, so an absent attribute compares equal to another absent one when
// attribute widens its range.
std::optional<Value> find(const AttributedString::Attributes& attributes, std::string_view name) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

AttributedString::AttributedString(std::string_view text, Attributes attributes) {
    const std::u16string units = String::toUTF16Replacing(text);
    // The text is stored after U+FFFD replacement, so text_ and length_ describe the same
    // characters.
    text_ = *String::fromUTF16(units);
    length_ = units.size();
    // Empty text keeps no run, as runs() promises.
    if (length_ > 0) {
        runs_.push_back({{0, length_}, std::move(attributes)});
    }
}

std::optional<Value> AttributedString::attribute(std::string_view name, std::size_t index,
                                                 Range* effectiveRange) const {
    const auto run = std::find_if(runs_.begin(), runs_.end(),
                                  [index](const Run& r) { return r.range.contains(index); });
    // The runs cover exactly [0, length_), so only an index at or past the end finds none.
    if (run == runs_.end()) {
        if (effectiveRange != nullptr) {
            *effectiveRange = {Range::NotFound, 0};
        }
        return std::nullopt;
    }
    std::optional<Value> value = find(run->attributes, name);
    if (effectiveRange != nullptr) {
        // Neighbouring runs differ somewhere, but may agree on this one name. For example, runs
        // {0,3}{color} and {3,2}{color, font}, asked for color at 4, give {0,5}.
        const auto same = [&](const Run& r) { return find(r.attributes, name) == value; };
        auto first = run;
        while (first != runs_.begin() && same(*std::prev(first))) {
            --first;
        }
        auto last = run;
        while (std::next(last) != runs_.end() && same(*std::next(last))) {
            ++last;
        }
        *effectiveRange = {first->range.location, last->range.end() - first->range.location};
    }
    return value;
}

void AttributedString::append(const AttributedString& other) {
    for (Run run : other.runs_) {
        // The other string's runs move past this text; mergeRuns then joins the two runs that meet
        // at the seam when their attributes match.
        run.range.location += length_;
        runs_.push_back(std::move(run));
    }
    text_ += other.text_;
    length_ += other.length_;
    mergeRuns();
}

bool AttributedString::addAttribute(std::string_view name, const Value& value, Range range) {
    if (!range.fitsWithin(length_)) {
        return false;
    }
    if (range.length == 0) {
        return true;
    }
    // Cutting at both ends makes the range fall exactly on whole runs. For example, one run {0,10}
    // with range {2,3} becomes {0,2}, {2,3} and {5,5}, and only {2,3} gets the attribute.
    splitAt(range.location);
    splitAt(range.end());
    for (Run& run : runs_) {
        if (run.range.location >= range.location && run.range.end() <= range.end()) {
            run.attributes.insert_or_assign(std::string(name), value);
        }
    }
    mergeRuns();
    return true;
}

void AttributedString::splitAt(std::size_t index) {
    const auto run = std::find_if(runs_.begin(), runs_.end(), [index](const Run& r) {
        // The strict bounds leave an index that already starts a run, or lies at the end of the
        // text, uncut.
        return r.range.location < index && index < r.range.end();
    });
    if (run == runs_.end()) {
        return;
    }
    Run tail{{index, run->range.end() - index}, run->attributes};
    run->range.length = index - run->range.location;
    runs_.insert(std::next(run), std::move(tail));
}

void AttributedString::mergeRuns() {
    std::vector<Run> merged;
    for (Run& run : runs_) {
        // Runs are in text order, so comparing each one with the last merged run is enough.
        if (!merged.empty() && merged.back().attributes == run.attributes) {
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

std::ostream& operator<<(std::ostream& os, const AttributedString& string) {
    os << '"' << string.string() << '"';
    for (const AttributedString::Run& run : string.runs()) {
        os << ' ' << run.range << '{';
        const char* separator = "";
        for (const auto& [name, value] : run.attributes) {
            os << separator << name;
            // Only colours print their value; any other attribute shows its name alone.
            if (const auto* color = std::get_if<coregraphics::Color>(&value)) {
                os << '=' << *color;
            }
            separator = ", ";
        }
        os << '}';
    }
    return os;
}

}  // namespace foundation
