#pragma once
// The player's coins, for the parts of the game below the save data's folder (start-up, the
// car's drift panel). The coins live in the race save (race/DataHandler, made on first
// use); race/Wallet.cpp defines these, so a caller needs no include of race/.
namespace sp {

class Wallet {
public:
    Wallet() = delete;
    static int Balance();
    // Adds `coins` (saturating, as the save data adds) and returns the new balance.
    static int Add(int coins);
    // The open world keeps its own copy of the balance in the preference "coins"; when
    // there is one it replaces the saved balance.
    static void LoadCoinsPreference();
};

}  // namespace sp
