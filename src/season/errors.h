#pragma once
// Run-time errors with the numbers and descriptions the program's error
// messages show ("Error occurred in FMS_Initialize" and the like).

#include <stdexcept>
#include <string>

namespace zb {

namespace err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int InputPastEnd = 62;
inline constexpr int PathNotFound = 76;
}  // namespace err

// The standard description of an error number ("Overflow", ...).
std::string errorDescription(int number);

class ZbError : public std::runtime_error {
public:
    explicit ZbError(int number) : ZbError(number, errorDescription(number)) {}
    ZbError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// Number and description of whatever exception is in flight, for messages.
struct ErrorInfo {
    int number = 0;
    std::string description;
};
ErrorInfo currentErrorInfo();  // call only inside a catch block

}  // namespace zb
