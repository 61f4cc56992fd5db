/*
 * Fills a record from positional arguments; the stars arrive as s3, s2, s1 but the options as o1,
 * o2, o3, so check the order at each call.
 */
#include "core/OneMission.h"

#include <utility>

namespace sp {

OneMission::OneMission(int id, int type, float s3, float s2, float s1, float o1, float o2, float o3, std::string name,
                       int coins, int spot)
    : Id(id),
      Type(type),
      star3(s3),
      star2(s2),
      star1(s1),
      opt1(o1),
      opt2(o2),
      opt3(o3),
      line1(std::move(name)),
      coin(coins),
      spotId(spot) {}

}  // namespace sp
