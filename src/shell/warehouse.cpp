/*
 * Composes the text sent to the formula warehouse and takes apart the pages it answers with; the
 * sending itself is left to the caller. The three address functions share one helper and give
 * nothing when the server setting yields no base address. The Content-Type and the body of an
 * upload belong together, since both are built on the same boundary. An answer goes through
 * parseWarehouseAnswer first, and its outcome word then through warehouseOutcomeText.
 */
#include "shell/warehouse.h"

#include "season/text.h"
#include "session/session.h"
#include "shell/internet_settings.h"

namespace zb {

namespace {

// The query keeps the order of the list: {"Username", "a"}, {"Ext", "x"} becomes
// "?Username=a&Ext=x".
std::optional<std::string> address(const Session& s, const std::string& page,
                                   std::initializer_list<std::pair<const char*, std::string>> query) {
    std::optional<std::string> base = serverBaseUrl(s.settings.ServerHost);
    if (!base) return std::nullopt;
    std::string url = *base + "/warehouse/scr/" + page;
    char sep = '?';
    for (const auto& [key, value] : query) {
        // The key must become a std::string first: a char added to a const char* would move the
        // pointer instead of joining text.
        url += sep + std::string(key) + "=" + percentEncode(value);
        sep = '&';
    }
    return url;
}

// The outcome word: after the first blank that follows the result word's
// first character, up to the next "<BR>".
std::string outcomeAfter(const std::string& answer, size_t word) {
    // In "UPLOAD_RESULT SUCCESS_NEWFILE<BR>" with word 0, the blank is at 13 and "<BR>" at 29,
    // which gives the 15 characters from 14 on. A missing blank or "<BR>" gives an empty outcome.
    size_t blank = answer.find(' ', word + 1);
    if (blank == std::string::npos) return {};
    size_t br = answer.find("<BR>", blank + 1);
    if (br == std::string::npos) return {};
    return answer.substr(blank + 1, br - blank - 1);
}

}  // namespace

std::optional<std::string> warehouseBrowseUrl(const Session& s) {
    const Settings& st = s.settings;
    return address(s, "warehouse.asp",
                   {{"Ext", s.profile.FormulaExt}, {"Username", st.ZembraEmail}, {"Password", st.ZembraPassword}});
}

std::optional<std::string> warehouseDownloadUrl(const Session& s, const TransferRequest& r) {
    const Settings& st = s.settings;
    // The warehouse is asked for FormulaDownload, its own name for the formula; FormulaName, the
    // local one, may differ after a "Save As".
    return address(s, "download.asp",
                   {{"Username", st.ZembraEmail},
                    {"Formula", r.FormulaDownload},
                    {"FormulaUserId", r.FormulaUserId},
                    {"Password", st.ZembraPassword}});
}

std::optional<std::string> warehouseUploadUrl(const Session& s) {
    const Settings& st = s.settings;
    return address(s, "upload.asp",
                   {{"Username", st.ZembraEmail}, {"Password", st.ZembraPassword}, {"Ext", s.profile.FormulaExt}});
}

std::string uploadContentType() { return std::string("multipart/form-data; boundary=") + kUploadBoundary; }

// Each delimiter is the boundary with "--" in front, and the last one also has "--" behind it. The
// empty line ends the part's headers. Splitting and joining the text gives it CR LF line ends
// whatever the file used.
std::string uploadBody(const std::string& fileName, const std::string& fileText) {
    const std::string boundary = std::string("--") + kUploadBoundary;
    return boundary + "\r\n" + "Content-Disposition:multipart/form-data; name=\"upload\" filename=\"" + fileName +
           "\"\r\n" + "\r\n" + joinCrLf(splitLines(fileText)) + "\r\n" + boundary + "--";
}

// The caption decides what is transferred, so rewording it can change the direction: "Downloading
// Formula..." gives Download, and a caption with neither word gives None.
TransferDirection transferDirection(const std::string& caption) {
    std::string c = lower(caption);
    if (c.find("download") != std::string::npos) return TransferDirection::Download;
    if (c.find("upload") != std::string::npos) return TransferDirection::Upload;
    return TransferDirection::None;
}

WarehouseAnswer parseWarehouseAnswer(const std::string& answer) {
    WarehouseAnswer a;
    // The upload word is looked for first and wins if both occur. With neither, the kind stays
    // None and the outcome empty.
    if (size_t p = answer.find("UPLOAD_RESULT"); p != std::string::npos) {
        a.kind = WarehouseAnswer::Upload;
        a.outcome = outcomeAfter(answer, p);
    } else if (size_t d = answer.find("DOWNLOAD_RESULT"); d != std::string::npos) {
        a.kind = WarehouseAnswer::Download;
        a.outcome = outcomeAfter(answer, d);
        size_t pre = answer.find("<PRE>");
        size_t close = answer.find("</PRE>");
        if (pre != std::string::npos && close != std::string::npos && close > pre) {
            a.hasFormula = true;
            // 5 is the length of "<PRE>". For "<PRE>ab", a line feed and "</PRE>", start is 5 and
            // close is 8, so "ab" is taken. With nothing between the tags the text stays empty,
            // though hasFormula is set.
            size_t start = pre + 5;
            // The one character just before "</PRE>" is the page's own line end.
            if (close > start) a.formulaText = answer.substr(start, close - 1 - start);
        }
    }
    return a;
}

std::string warehouseOutcomeText(const std::string& outcome) {
    if (outcome == "SIGNATURE_MATCH")
        return "Upload was denied.  An identical formula (same parameters) is already in the warehouse!  \r\n";
    if (outcome == "FAILED_LOGIN")
        return "Login failed!   Make sure you have entered your Zembra Customer ID information\r\n into the Internet "
               "Settings (under the File menu)";
    if (outcome == "SUCCESS_NEWFILE")
        return "Thank you for uploading your formula to the warehouse!  It can now be shared by other users of "
               "Zembra.";
    if (outcome == "SUCCESS_REPLACEFILE")
        return "Your latest changes to your formula have been uploaded to the warehouse.  Thanks!";
    // A download's plain "SUCCESS" also ends here, so the caller has to handle that word itself.
    return {};
}

}  // namespace zb
