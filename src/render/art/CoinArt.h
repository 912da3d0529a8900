#pragma once
// The coin of the win payout and the coin rain: a gold disc lying flat (its faces up and
// down), with a raised rim and a raised star, about half a cell across.

#include "render/art/MeshData.h"

namespace render {

MeshData BuildCoin();

}  // namespace render
