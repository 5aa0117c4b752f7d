#pragma once
// Runs a piece of arithmetic and reports which of the three faults it raised,
// with the message the user would see.

#include <string>

#include "statistics/UExtendedTools.h"

enum class Fault { None, InvalidOp, ZeroDivide, Overflow, OtherError };

struct FaultResult {
    Fault fault = Fault::None;
    std::string message;
};

template <class Body> FaultResult runCatching(Body body) {
    try {
        body();
    } catch (const EInvalidOp& e) {
        return {Fault::InvalidOp, e.what()};
    } catch (const EZeroDivide& e) {
        return {Fault::ZeroDivide, e.what()};
    } catch (const EOverflow& e) {
        return {Fault::Overflow, e.what()};
    } catch (const std::exception& e) {
        return {Fault::OtherError, e.what()};
    }
    return {};
}

// The message each fault shows, written out here so that a changed text in
// the library is caught.
inline std::string expectedMessage(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "";
    case Fault::InvalidOp:
        return "Ungültige Gleitkommaoperation";
    case Fault::ZeroDivide:
        return "Gleitkommadivision durch Null";
    case Fault::Overflow:
        return "Gleitkommaüberlauf";
    case Fault::OtherError:
        break;
    }
    return "?";
}
