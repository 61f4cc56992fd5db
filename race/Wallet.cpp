/*
 * Forwards the coin calls to the DataHandler, created if needed, whose data.balance is the only
 * balance used here.
 */
#include "core/Wallet.h"

#include "race/DataHandler.h"

namespace sp {

int Wallet::Balance() { return DataHandler::GetOrCreate()->data.balance; }

int Wallet::Add(int coins) {
    DataHandler* dh = DataHandler::GetOrCreate();
    dh->IncreamentBalance(coins);
    return dh->data.balance;
}

void Wallet::LoadCoinsPreference() { DataHandler::GetOrCreate()->ReconcileWallet(); }

}  // namespace sp
