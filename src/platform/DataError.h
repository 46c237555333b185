#pragma once
#include <stdexcept>
#include <string>

// Bad scene data, found at load time. The loader adds where it was found (file, object, component,
// field) as the error travels out, so the message the user reads names the place.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};
