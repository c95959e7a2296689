// Adding, inserting and deleting sectors of the current plan, with their
// numbering: appended sectors take the last number + 50, inserted ones the
// middle of the gap; when no number is free the plan is first renumbered
// 1, 51, 101, ... in its present order so that no two sectors share a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Plan management. A plan is a database of type 19901 in the object store,
// named by its database name; the current plan is its name and database
// identifier as the settings hold them.
inline constexpr size_t kMaxPlanNameChars = 23;

struct CurrentPlan {
  std::string& name;
  uint32_t& oid;
};

// The names of every plan in the store, sorted by name.
std::vector<std::string> ListPlanNames(Volume& store);

// The name a new plan takes from the text typed: blanks at either end
// dropped, then at most kMaxPlanNameChars characters.
std::string PlanNameFromText(std::string_view text);

enum class NewPlanResult {
  Created,  // the new, empty plan is current
  Empty,    // no name: nothing changed
  Refused,  // a control character in the name: shown, nothing changed
  Failed,   // "Could not create new plan" shown (the name is taken, or the
            // store failed): the current plan stays
};

// "Create new Plan": creates the plan named by PlanNameFromText(text) and
// makes it current.
NewPlanResult CreatePlan(Volume& store, Messages& messages, std::string_view text, CurrentPlan current);

// "Open a plan": makes plan `name` current. When its database cannot be
// opened shows "Could not open database", keeps the current plan and
// returns false.
bool MakePlanCurrent(Volume& store, Messages& messages, std::string_view name, CurrentPlan current);

enum class DeletePlanResult { Deleted, Active, Failed };

// "Delete a plan": deletes plan `name` with all its sectors, without a
// question. The current plan (by name, compared as the store compares names,
// or by identifier) is refused with "Cannot delete - active plan" (caption
// "Warning"). A plan that cannot be opened or deleted is reported.
DeletePlanResult DeletePlanNamed(Volume& store, Messages& messages, std::string_view name,
                                 std::string_view currentName, uint32_t currentOid);

}  // namespace glidex
