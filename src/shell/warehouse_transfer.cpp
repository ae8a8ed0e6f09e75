/*
 * Moves formulas between the user's folder and the formula warehouse. DOWNLOAD_FORMULA and
 * UPLOAD_FORMULA check the formula, ask the user and hand a TransferRequest to the showTransfer
 * hook; runTransfer takes such a request, sends it and returns the text to show. Events are
 * processed while a request runs, so a busy flag in the session is raised for that time and both
 * entry points turn back when the warehouse is busy. An upload borrows the working formula for its
 * test, so UPLOAD_FORMULA restores the user's own before it returns.
 */
#include "shell/warehouse_transfer.h"

#include "formulas/backtest.h"
#include "formulas/formula_files.h"
#include "formulas/formula_test.h"
#include "season/file_io.h"
#include "season/fn_text.h"
#include "season/held_messages.h"
#include "season/text.h"
#include "session/database_build.h"
#include "session/session.h"
#include "shell/formula_actions.h"
#include "shell/internet_settings.h"
#include "shell/load_sequence.h"
#include "shell/warehouse.h"

namespace zb {

namespace {

constexpr long kTransferTimeout = 60;
// A warehouse answer is a short page, with at most one formula file in it.
constexpr uint64_t kLargestAnswer = uint64_t{4} << 20;
// Limits how much of an unknown outcome is shown, since that text runs up to the next "<BR>",
// however far away it is.
constexpr size_t kShownOutcomeLength = 80;
const char* const kNotDownloaded = "Action cancelled - Formula was NOT downloaded!";

// An empty error means that the server did answer, so the HTTP status serves as the number: a 404
// is reported as number 404 with "HTTP status 404" in the text. Otherwise the connection's own
// error number and text are used.
std::string failedRequest(const platform::HttpResponse& r) {
    int number = r.error.empty() ? static_cast<int>(r.status) : r.errorNumber;
    std::string description =
        r.error.empty() ? "The warehouse answered with HTTP status " + std::to_string(r.status) : r.error;
    return connectionErrorText(number, description);
}

std::string unknownAnswer(const WarehouseAnswer& a) {
    if (a.kind == WarehouseAnswer::None || a.outcome.empty())
        return "The formula warehouse sent an answer without a result.";
    return "The formula warehouse answered: " + a.outcome.substr(0, kShownOutcomeLength);
}

// Clears a busy flag at every end of a transfer.
struct BusyFlag {
    // The flag is held by reference and must outlive this object. The destructor also runs on
    // early returns and exceptions, so a failed transfer cannot leave the warehouse busy. It sets
    // false rather than the former value, so two of these must not be nested on one flag.
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
    bool& flag;
};

// Processes events at each progress call, so other commands can start in the middle of a request;
// the busy flags exist for that case. The function keeps a reference to ui and must not outlive
// it.
platform::HttpProgress yielding(platform::Ui& ui) {
    return [&ui](int64_t, int64_t) {
        ui.doEvents();
        return true;
    };
}

std::string saveDownloaded(Session& s, const TransferRequest& r, const std::string& path, const WarehouseAnswer& a) {
    if (!a.hasFormula) return "The formula warehouse sent no formula text.";
    // parseWarehouseAnswer dropped the character before "</PRE>", so the last line gets its line
    // end back here.
    std::string text = a.formulaText + "\r\n";
    FormulaRecord parsed;
    bool rewrite = false;
    try {
        // A trial reading only: the record and the rewrite flag are discarded, and what counts is
        // whether parsing throws. The file receives the text itself, not a form rebuilt from the
        // record.
        parseFormulaText(text, s.profile, parsed, rewrite);
    } catch (const std::exception&) {
        return "The formula from the warehouse is damaged and was not saved.";
    }
    // Whether a formula of that name may be replaced is looked at again
    // under the folder's lock: another program may have saved one since.
    std::string error;
    bool taken = false;
    const std::optional<bool> written = underSaveLock(s.season.DataDir, s.ui(), [&](platform::Ui&) {
        // With the user's consent the existing file is replaced. Without it, a file found now sets
        // taken and nothing is written.
        taken = !r.replaceAgreed && existsNoCase(path);
        return !taken && writeFileAtomic(path, text, &error);
    });
    // The order of these tests matters. An empty result means the lock was not obtained, and taken
    // also makes *written false, so it must be tested before the general write error.
    if (!written) return "Cannot write the formula file " + path + ": " + anotherProgramSavingText(s.season.DataDir);
    if (taken)
        return "A formula named " + fileNameOf(path) + " was saved by another program meanwhile.\r\n" + kNotDownloaded;
    if (!*written) return "Cannot write the formula file " + path + (error.empty() ? "" : ": " + error);
    FMS_ApplyDataMethod(s, s.shell.CurrentView);
    IN_Formula_Control(s);
    std::string status = "Download of formula file " + r.FormulaDownload + " was successful!\r\n";
    std::string saved = fileNameOf(path);
    // A difference in case alone does not count as another local name.
    if (!iequals(saved, r.FormulaDownload)) status += "File saved with local name " + saved + "\r";
    return status;
}

std::string download(Session& s, const TransferRequest& r, const std::string& url) {
    // The target comes from FormulaName, which "Save As" may have changed, while the address
    // already holds the warehouse's name.
    std::optional<std::string> path = localFormulaPath(s, r.FormulaName);
    if (!path) return kInvalidFormulaNameMessage;
    // Refusing here saves a useless request. saveDownloaded repeats the test because a file can
    // appear while the request runs.
    if (existsNoCase(*path) && !r.replaceAgreed) return kNotDownloaded;
    // Raised only after the checks, and held until the function returns, so saving the file is
    // covered too.
    BusyFlag busy(s.online.DownloadBusy);
    platform::HttpResponse response = s.services.http.get(url, yielding(s.ui()));
    if (!response.ok()) return failedRequest(response);
    WarehouseAnswer a = parseWarehouseAnswer(response.body);
    if (a.kind != WarehouseAnswer::Download) return unknownAnswer(a);
    if (a.outcome == "FAILED_LOGIN") return warehouseOutcomeText(a.outcome);
    // Only this exact word leads to saving; other outcomes are shown to the user as they came.
    if (a.outcome == "SUCCESS") return saveDownloaded(s, r, *path, a);
    return unknownAnswer(a);
}

// FormulaName is expected without its extension here, as it is added for the name sent with the
// body. The file is read completely before the flag is raised and the request starts.
std::string upload(Session& s, const TransferRequest& r, const std::string& url) {
    if (!FMS_ValidFormulaName(r.FormulaName)) return kInvalidFormulaNameMessage;
    std::string path = formulaFilePath(s.season.DataDir, s.profile, r.FormulaName);
    std::string why;
    std::optional<std::string> text = readFile(path, &why);
    if (!text) return "Cannot read the formula file " + path + ": " + why;
    BusyFlag busy(s.online.UploadBusy);
    std::string body = uploadBody(r.FormulaName + "." + s.profile.FormulaExt, *text);
    platform::HttpResponse response =
        s.services.http.post(url, {{"Content-Type", uploadContentType()}}, body, yielding(s.ui()));
    if (!response.ok()) return failedRequest(response);
    WarehouseAnswer a = parseWarehouseAnswer(response.body);
    // Outcome words are translated only on an upload page. An unknown word gives an empty text and
    // is then shown as it is, for example "The formula warehouse answered: SUCCESS".
    std::string known = a.kind == WarehouseAnswer::Upload ? warehouseOutcomeText(a.outcome) : std::string();
    return known.empty() ? unknownAnswer(a) : known;
}

void plainMessage(Session& s, const std::string& text) { s.ui().msgBox(text, platform::mb::OkOnly, "Zembra"); }

}  // namespace

// Takes a name with or without the extension, in either case of letters, and removes it once
// before checking, so both spellings lead to the same file. No value means that the remaining name
// is not valid.
std::optional<std::string> localFormulaPath(const Session& s, const std::string& localName) {
    std::string base = localName;
    const std::string ext = "." + s.profile.FormulaExt;
    if (iendsWith(base, ext)) base.resize(base.size() - ext.size());
    if (!FMS_ValidFormulaName(base)) return std::nullopt;
    return formulaFilePath(s.season.DataDir, s.profile, base);
}

// The checks run from the cheapest on: a caption without a direction ends silently, and a
// placeholder server is reported before the proxy is prepared. Failures come back as text in the
// result; when the proxy step is refused, the user has already been told and the text is empty.
TransferResult runTransfer(Session& s, const TransferRequest& r) {
    TransferDirection direction = transferDirection(r.caption);
    if (direction == TransferDirection::None) return {{}, true};
    if (isPlaceholderAddress(s.settings.ServerHost)) return {noServerMessage(s, "formula warehouse")};
    if (!prepareProxy(s, true)) {
        plainMessage(s, "Cancelled!");
        return {{}, true};
    }
    // Both limits are set on the session's HTTP service and not passed with the request, so they
    // must be in place before download or upload runs.
    s.services.http.setTimeoutSeconds(kTransferTimeout);
    s.services.http.setLargestAnswer(kLargestAnswer);
    std::optional<std::string> url =
        direction == TransferDirection::Download ? warehouseDownloadUrl(s, r) : warehouseUploadUrl(s);
    if (!url) return {badServerHostMessage()};
    return {direction == TransferDirection::Download ? download(s, r, *url) : upload(s, r, *url)};
}

void id_Depot(Session& s) {
    std::optional<std::string> url = warehouseBrowseUrl(s);
    if (!url) {
        s.ui().msgBox(badServerHostMessage(), platform::mb::Exclamation, "Zembra");
        return;
    }
    // The hook may be unset; then nothing is shown.
    if (s.online.hooks.showWebPage) s.online.hooks.showWebPage(*url);
}

void DOWNLOAD_FORMULA(Session& s, const std::string& argument) {
    platform::Ui& ui = s.ui();
    ui.setHourglass(false);
    // The argument is the owner's id, a dash and the encoded name. The first dash separates them,
    // so "12-A-B" means owner "12" and name "A-B". Without a dash the call ends silently.
    size_t dash = argument.find('-');
    if (dash == std::string::npos || s.online.warehouseBusy()) return;
    std::string owner = argument.substr(0, dash), name;
    try {
        name = FN_URLDecode(argument.substr(dash + 1));
    } catch (const std::exception&) {
        return;  // not a link the warehouse writes
    }
    s.online.DownloadedFormulaName = name;
    // The local and the warehouse name start out equal. The word "Download" in the caption is what
    // makes runTransfer fetch instead of send.
    TransferRequest r{"Downloading Formula...", "Download in Progress...", name, name, owner, false};
    std::optional<std::string> path = localFormulaPath(s, name);
    if (!path) {
        ui.msgBox(kInvalidFormulaNameMessage, platform::mb::Exclamation, "Zembra");
        return;
    }
    if (existsNoCase(*path)) {
        // The answers count from 1 in the order of the list; whatever is not 1 or 2 is taken as
        // Cancel.
        int choice = ui.yesNoCancel("A formula named " + name + " already exists on your computer.\r\n",
                                    {"Overwrite", "Save As", "Cancel"});
        if (choice == 1) {
            r.replaceAgreed = true;
        } else if (choice == 2) {
            if (ui.getInput("Enter name of formula to save as:", ui.dialog.InputText) == 0) {
                plainMessage(s, kNotDownloaded);
                return;
            }
            // Only the local name changes. replaceAgreed stays false, so a file that turns up
            // under the new name before saving is not overwritten.
            r.FormulaName = trim(ui.dialog.InputText) + "." + s.profile.FormulaExt;
            std::optional<std::string> other = localFormulaPath(s, r.FormulaName);
            if (!other) {
                ui.msgBox(kInvalidFormulaNameMessage, platform::mb::Exclamation, "Zembra");
                return;
            }
            if (existsNoCase(*other)) {
                plainMessage(s, "Sorry, the new name you entered already exists.  Please try again.");
                return;
            }
        } else {
            plainMessage(s, kNotDownloaded);
            return;
        }
    }
    if (s.online.hooks.showTransfer) s.online.hooks.showTransfer(r);
    ui.setHourglass(false);
}

void UPLOAD_FORMULA(Session& s, int16_t position) {
    FormulaState& fs = s.formulas;
    // Positions in FormulaNames count from 1; anything outside the list is ignored.
    if (position < 1 || position > fs.FormulaCount) return;
    platform::Ui& ui = s.ui();
    // A full copy, because reading the chosen formula replaces CurrentFormula. Each return before
    // the test calls putBack, which restores the copy and applies its data method to the current
    // view again.
    const FormulaRecord kept = fs.CurrentFormula;
    const std::string name = fs.FormulaNames[static_cast<size_t>(position)];
    auto putBack = [&] {
        fs.CurrentFormula = kept;
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
    };
    bool read = FMS_ReadFormula(s, name);
    if (read) FMS_ApplyDataMethod(s, s.shell.CurrentView);
    ui.setHourglass(false);
    const SeasonDb& db = s.season;
    if (!read) {
        // Done after a failed reading as well, so the working formula does not depend on how far
        // the reading got.
        putBack();
        return;
    }
    if (fs.CurrentFormula.DataMethod == 0) {
        plainMessage(s,
                     "This formula cannot be uploaded because the default database is set to 'None'.  Edit the "
                     "formula and set the default database first.");
        putBack();
        return;
    }
    // Only a date before today is refused; today itself passes.
    if (db.Current_Date < db.TodayDate) {
        plainMessage(s, "This formula cannot be tested before uploading because the current date is in the past.\r\n"
                        "Change the current date to " +
                            FN_DateCaption(db.TodayDate) + " to allow an upload.");
        putBack();
        return;
    }
    if (s.online.warehouseBusy()) {
        putBack();
        return;
    }
    if (ui.yesNo("Upload the formula " + name + " to the formula warehouse?", "Zembra") != 1) {
        putBack();
        return;
    }
    // The warehouse shows a formula with the record of its latest test.
    BacktestResult test;
    // The test runs on the formula just read, over its own AnalyzeDuration. A run stopped with
    // DatesDone below 0 uploads nothing; one stopped at 0 or later goes on like a finished run.
    if (!UT_BacktestFormula(s, static_cast<int16_t>(fs.CurrentFormula.AnalyzeDuration), test, true, false, true)) {
        // The failure has been reported; nothing is uploaded.
    } else if (test.Stopped && test.DatesDone < 0) {
        plainMessage(s, "You stopped the analysis before uploading! Formula will NOT be uploaded.");
    } else if (storeFormulaTest(s, test) && s.online.hooks.showTransfer) {
        // Reached only when the test was stored: upload sends the formula file as it stands on
        // disk, so the storing has to come first. The name goes without extension, and owner and
        // warehouse name stay empty because an upload does not use them.
        s.online.hooks.showTransfer({"Uploading Formula...", "Upload in Progress...", name, {}, {}, false});
    }
    // Once the test has been started, every outcome above comes through here to get the user's
    // formula back, in place of putBack.
    readBackWorkingFormula(s, kept);
    ui.setHourglass(false);
}

}  // namespace zb
