/*
 * Resolves time zones through ICU and keeps only ICU's identifier string, rejecting any zone ICU
 * cannot recognize.
 */
#include "foundation/text/TimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace foundation {

namespace {

// The identifier of a zone ICU knows, or nullopt for ICU's "Etc/Unknown".
std::optional<std::string> knownIdentifier(const icu::TimeZone& zone) {
    // ICU answers an unrecognized identifier, or a host zone it cannot detect, with its unknown
    // zone rather than null, so comparing with that zone is how a failure shows.
    if (zone == icu::TimeZone::getUnknown()) {
        return std::nullopt;
    }
    icu::UnicodeString id;
    zone.getID(id);
    std::string identifier;
    id.toUTF8String(identifier);
    return identifier;
}

}  // namespace

TimeZone TimeZone::current() {
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    // GMT is the name handed on when detection fails.
    return TimeZone(knownIdentifier(*host).value_or("GMT"));
}

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(identifier.data(), identifier.size()))));
    const std::optional<std::string> known = knownIdentifier(*zone);
    if (!known) {
        return std::nullopt;
    }
    return TimeZone(*known);
}

}  // namespace foundation
