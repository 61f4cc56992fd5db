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
    // The balance is also kept in the preference "coins"; after a start the newer of the two
    // copies is the balance of both (see DataHandler::ReconcileWallet).
    static void LoadCoinsPreference();
};

}  // namespace sp
