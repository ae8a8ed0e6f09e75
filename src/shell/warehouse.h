#pragma once
// The requests of the formula warehouse on the stat server and the answers
// it sends. The query keys are the server's; every value is
// percent-encoded on its own.

#include <optional>
#include <string>

namespace zb {

struct Session;
struct TransferRequest;

inline constexpr const char* kUploadBoundary = "913114112";

// The addresses, none while ServerHost is not a web address.
std::optional<std::string> warehouseBrowseUrl(const Session& s);
std::optional<std::string> warehouseDownloadUrl(const Session& s, const TransferRequest& r);
std::optional<std::string> warehouseUploadUrl(const Session& s);

// The upload's Content-Type value and body: one part named "upload" that
// carries the formula file's lines, each ended by CR LF.
std::string uploadContentType();
std::string uploadBody(const std::string& fileName, const std::string& fileText);

enum class TransferDirection { None, Download, Upload };
// From the transfer window's caption: "download" wins over "upload".
TransferDirection transferDirection(const std::string& caption);

// An answer page: the result line ("UPLOAD_RESULT" or "DOWNLOAD_RESULT",
// a blank, the outcome word, "<BR>") and, for a download, the formula text
// between "<PRE>" and "</PRE>".
struct WarehouseAnswer {
    enum Kind { None, Upload, Download } kind = None;
    std::string outcome;
    bool hasFormula = false;  // a "</PRE>" came after the "<PRE>"
    std::string formulaText;
};
WarehouseAnswer parseWarehouseAnswer(const std::string& answer);

// The status text of an outcome word of the upload (FAILED_LOGIN also of
// the download); empty for any other word.
std::string warehouseOutcomeText(const std::string& outcome);

}  // namespace zb
