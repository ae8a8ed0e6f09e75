#pragma once
// The command server's logic: the commands other programs of the same
// user send to the running program for the formula wizard (topic
// "Marvane"), and the reply slot they read back. The socket is the Qt
// side's; everything it hears comes through here.
//
// Wire protocol, one line per request (LF ends it, a CR before it is
// dropped), one line per answer:
//   "EXECUTE " command   ->  "processed" or "not processed"
//   "REQUEST Text1"      ->  the reply slot's text
// Anything else is answered "not processed".

#include <string>
#include <sys/types.h>

namespace zb {

struct EditionProfile;
struct Session;

inline constexpr const char* kCommandTopic = "Marvane";
// A request line longer than this is not a command of the wizard's.
inline constexpr size_t kMaxCommandLine = 4096;

// The server's name for the edition and user: "zembra-PFV-1000".
std::string commandServerName(const EditionProfile& p, uid_t user);

// Runs one command; false when it was not processed: an unknown command
// word, or an argument out of range or malformed (then nothing changed),
// or an analysis running.
bool executeServerCommand(Session& s, const std::string& command);

// The answer to one request line.
std::string answerServerLine(Session& s, const std::string& line);

}  // namespace zb
