/*
 * Every caller gets a reference to one function-local static, so writes are shared.
 */
#include "race/PlayerRunTimeData.h"

namespace sp {

PlayerRunTimeData& PlayerRunTimeData::Instance() {
    static PlayerRunTimeData data;
    return data;
}

}  // namespace sp
