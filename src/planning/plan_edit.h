// Adding, inserting and deleting sectors of the current plan, with their
// numbering: appended sectors take the last number + 50, inserted ones the
// middle of the gap; when no number is free the plan is first renumbered
// 1, 51, 101, ... in its present order so that no two sectors share a number.
#pragma once

#include <cstdint>
#include <string>

#include "planning/plan_context.h"
#include "store/plan_sector.h"

namespace glidex {

// Where a new sector goes: its number and, unless it is the plan's first
// sector, its start point (the previous sector's end).
struct SectorSlot {
  int16_t number = 1;
  bool first = true;  // the plan is empty: the user chooses the start too
  std::string fromName;
  std::string fromIdent;
  int32_t fromLat = 0;
  int32_t fromLon = 0;
};

enum class SlotResult { Ok, UseNewSector, Failed };

// The slot of a sector appended after the last one.
SlotResult SlotForAppend(PlanContext& ctx, SectorSlot* slot);
// The slot of a sector inserted after position `highlighted` (0-based). When
// that is the last sector shows "Use 'New Sector'" and returns UseNewSector.
SlotResult SlotForInsert(PlanContext& ctx, int highlighted, SectorSlot* slot);

// Renumbers the current plan 1, 1 + step, ... in its present order, with the
// step of RenumberStep for one sector more (50 up to 655 sectors). One
// transaction.
bool RenumberPlan(PlanContext& ctx);

// Deletes the sector at `position` (0-based); a middle sector's removal is
// followed by a full recomputation that keeps the stored speeds. The caller
// asks "Delete highlighted sector?" first.
bool DeletePlanSector(PlanContext& ctx, int position);

}  // namespace glidex
