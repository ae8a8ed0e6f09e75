#pragma once
// The formula warehouse: the browse page, the download and upload link
// commands and the transfer window's work.

#include <cstdint>
#include <optional>
#include <string>

namespace zb {

struct Session;
struct TransferRequest;

// What the transfer window shows once its request is over: the status text
// with OK enabled, or nothing and the window closes.
struct TransferResult {
    std::string status;
    bool close = false;
};

// Sends the window's request and handles the answer. The busy flag of the
// direction is set while the request runs and cleared at every end; every
// failure ends with a status text, so OK always becomes the way out.
TransferResult runTransfer(Session& s, const TransferRequest& r);

// Where a downloaded formula of that local name is kept: the data folder,
// the name checked as a formula name and given the edition's extension.
// None for a name the formula files cannot take.
std::optional<std::string> localFormulaPath(const Session& s, const std::string& localName);

// The warehouse command: the browse page in the browser pane.
void id_Depot(Session& s);

// Page link DOWNLOAD_FORMULA: owner "-" URL-encoded file name.
void DOWNLOAD_FORMULA(Session& s, const std::string& argument);

// Page link UPLOAD_FORMULA: the formula's position in FormulaNames. Once
// the user agrees, the formula is tested over its analysis dates and its
// test stored; a cancelled test uploads nothing.
void UPLOAD_FORMULA(Session& s, int16_t position);

}  // namespace zb
