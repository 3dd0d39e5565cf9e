#pragma once

// The one backend every account request goes to. A request's URL is this base followed
// directly by its path.
inline constexpr const char* backendBaseURL = "https://api.fenwo.example";
