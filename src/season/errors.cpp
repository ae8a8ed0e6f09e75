/*
 * Turns error numbers into message text, and turns whatever exception is being handled into a
 * number with a description, so that callers can report any failure in one form.
 */
#include "season/errors.h"

#include <exception>
#include <new>

namespace zb {

std::string errorDescription(int number) {
    switch (number) {
        case err::InvalidCall: return "Invalid procedure call or argument";
        case err::Overflow: return "Overflow";
        case err::OutOfMemory: return "Out of memory";
        case err::SubscriptOutOfRange: return "Subscript out of range";
        case err::DivisionByZero: return "Division by zero";
        case err::TypeMismatch: return "Type mismatch";
        case err::BadFileName: return "Bad file name or number";
        case err::FileNotFound: return "File not found";
        case err::InputPastEnd: return "Input past end of file";
        case err::PathNotFound: return "Path not found";
        // A number not listed above, such as 10, still gets a text, so the result is never empty.
        default: return "Application-defined or object-defined error";
    }
}

ErrorInfo currentErrorInfo() {
    try {
        // Rethrows the exception being handled so that the handlers below can sort it by type;
        // with none in flight this ends the program through std::terminate. The specific types
        // must stay ahead of std::exception, their base, which would otherwise catch them first.
        throw;
    } catch (const ZbError& e) {
        return {e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        return {err::OutOfMemory, errorDescription(err::OutOfMemory)};
    } catch (const std::out_of_range&) {
        return {err::SubscriptOutOfRange, errorDescription(err::SubscriptOutOfRange)};
    } catch (const std::exception& e) {
        // Keeps the exception's own text, so number 5 here can come with a description other than
        // its standard one.
        return {err::InvalidCall, e.what()};
    } catch (...) {
        return {err::InvalidCall, errorDescription(err::InvalidCall)};
    }
}

}  // namespace zb
