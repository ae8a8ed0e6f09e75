#pragma once
// The database method: which games the team database sums and how it was
// last built. It is stored as twenty numbers (the settings key "TotDef" and
// the view state of every page), so it keeps its fixed twenty slots; slots
// 7..19 carry nothing but are kept and stored with the others.

#include <array>
#include <cstdint>

#include "season/errors.h"

namespace zb {

struct DatabaseMethod {
    static constexpr int Count = 20;

    int32_t Request_Method = 0;           // 1 from a date, 2 season to date, 3 rolling, 4 balanced
    int32_t Number_Of_Games = 0;          // N asked for (methods 3 and 4)
    int32_t Current_Method = 0;           // method of the last build; 0 nothing built
    int32_t Current_Number_Of_Games = 0;  // N of the last build
    int32_t Range_To = 0;                 // Current_Date of the last build
    int32_t Range_From = 0;               // first date of the last season or from-a-date build
    int32_t Balanced_Flag = 0;            // -1 while a balanced average is built
    std::array<int32_t, 13> Spare{};      // slots 7..19

    int32_t& operator[](int i) { return slot(*this, i); }
    int32_t operator[](int i) const { return slot(const_cast<DatabaseMethod&>(*this), i); }

private:
    static int32_t& slot(DatabaseMethod& m, int i) {
        switch (i) {
            case 0: return m.Request_Method;
            case 1: return m.Number_Of_Games;
            case 2: return m.Current_Method;
            case 3: return m.Current_Number_Of_Games;
            case 4: return m.Range_To;
            case 5: return m.Range_From;
            case 6: return m.Balanced_Flag;
            default:
                if (i < 7 || i >= Count) throw ZbError(err::SubscriptOutOfRange);
                return m.Spare[static_cast<size_t>(i - 7)];
        }
    }
};

}  // namespace zb
