#include "planning/plan_edit.h"

#include <vector>

#include "planning/plan_passes.h"
#include "platform/text.h"
#include "store/db_access.h"

namespace glidex {
namespace {

void TakeStart(const PlanSector& previous, SectorSlot* slot) {
  slot->first = false;
  slot->fromName = previous.toName;
  slot->fromIdent = previous.toIdent;
  slot->fromLat = previous.toLat;
  slot->fromLon = previous.toLon;
}

Database OpenPlan(PlanContext& ctx, uint32_t* count) {
  return OpenStoreDatabase(ctx.store, ctx.messages, ctx.planName, kSectorNumberProp, count);
}

}  // namespace

bool RenumberPlan(PlanContext& ctx) {
  uint32_t n = 0;
  Database plan = OpenPlan(ctx, &n);
  if (!plan.Valid()) return false;
  const std::vector<Oid> oids = plan.Oids();
  // Leave room for one more sector after the last.
  const int step = RenumberStep(static_cast<int>(oids.size()) + 1);
  Transaction tx(ctx.store.Sql());
  for (size_t i = 0; i < oids.size(); ++i) {
    Prop number = Prop::I2(kSectorNumberProp, static_cast<int16_t>(1 + i * step));
    if (WriteRecord(plan, ctx.messages, oids[i], {number}) == 0) return false;
  }
  return tx.Commit();
}

SlotResult SlotForAppend(PlanContext& ctx, SectorSlot* slot) {
  uint32_t n = 0;
  Database plan = OpenPlan(ctx, &n);
  if (!plan.Valid()) return SlotResult::Failed;
  *slot = SectorSlot{};
  PlanSector last;
  if (ReadPlanSector(plan, SeekFrom::kEnd, 0, &last) == 0) return SlotResult::Ok;  // empty plan
  TakeStart(last, slot);
  if (last.sectorNumber > 32767 - 50) {
    // The next number would overflow: spread the plan out first.
    if (n >= 32767 || !RenumberPlan(ctx)) return SlotResult::Failed;
    plan = OpenPlan(ctx, &n);
    ReadPlanSector(plan, SeekFrom::kEnd, 0, &last);
    slot->number = static_cast<int16_t>(last.sectorNumber + RenumberStep(static_cast<int>(n) + 1));
    return SlotResult::Ok;
  }
  slot->number = static_cast<int16_t>(last.sectorNumber + 50);
  return SlotResult::Ok;
}

SlotResult SlotForInsert(PlanContext& ctx, int highlighted, SectorSlot* slot) {
  uint32_t n = 0;
  Database plan = OpenPlan(ctx, &n);
  if (!plan.Valid() || highlighted < 0 || static_cast<uint32_t>(highlighted) >= n)
    return SlotResult::Failed;
  if (static_cast<uint32_t>(highlighted) + 1 == n) {
    ctx.messages.Error("Use 'New Sector'");
    return SlotResult::UseNewSector;
  }
  PlanSector a, b;
  ReadPlanSector(plan, SeekFrom::kStart, highlighted + 1, &b);
  ReadPlanSector(plan, SeekFrom::kStart, highlighted, &a);
  if (b.sectorNumber - a.sectorNumber < 2) {
    // No free number between them: spread the plan out first.
    if (!RenumberPlan(ctx)) return SlotResult::Failed;
    plan = OpenPlan(ctx, &n);
    ReadPlanSector(plan, SeekFrom::kStart, highlighted + 1, &b);
    ReadPlanSector(plan, SeekFrom::kStart, highlighted, &a);
    if (b.sectorNumber - a.sectorNumber < 2) return SlotResult::Failed;  // 32767 sectors
  }
  *slot = SectorSlot{};
  slot->number = static_cast<int16_t>(a.sectorNumber + (b.sectorNumber - a.sectorNumber) / 2);
  TakeStart(a, slot);
  return SlotResult::Ok;
}

bool DeletePlanSector(PlanContext& ctx, int position) {
  uint32_t n = 0;
  // The deletion and the re-chaining of the sectors after it commit together,
  // so the plan is never left with a gap between two sectors.
  // The recomputation needs the current aircraft: without it the deletion is
  // refused rather than leaving a gap or a re-chained sector with the old
  // sector's time and fuel.
  Transaction tx(ctx.store.Sql());
  bool middle = false;
  {
    Database plan = OpenPlan(ctx, &n);
    if (!plan.Valid() || position < 0 || static_cast<uint32_t>(position) >= n) return false;
    middle = position != 0 && static_cast<uint32_t>(position) != n - 1;
    if (middle && !CurrentAircraftFound(ctx)) {
      ctx.messages.Warning("Aircraft " + ctx.acReg +
                           " not found: the sector was not deleted, as the plan cannot be "
                           "recomputed without it.");
      return false;
    }
    if (!DeleteRecordAt(plan, static_cast<uint32_t>(position))) return false;
  }
  if (middle && !RecomputePlan(ctx, false)) {
    // The failure has been shown; the deletion is rolled back with the rest.
    ctx.messages.Warning("The sector was not deleted.");
    return false;
  }
  if (tx.Commit()) return true;
  ctx.messages.Error("Record write failed");
  return false;
}

std::vector<std::string> ListPlanNames(Volume& store) {
  std::vector<std::string> names;
  if (!store.Mounted()) return names;
  for (DatabaseInfo& info : store.List(kPlanDbType)) names.push_back(std::move(info.name));
  return names;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Control characters would be cut off (a NUL ends the stored setting) or
// break the plan lists' lines.
bool HasControlCharacter(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

std::string PlanNameFromText(std::string_view text) {
  return std::string(TrimBlanks(Utf8Prefix(TrimBlanks(text), kMaxPlanNameChars)));
}

NewPlanResult CreatePlan(Volume& store, Messages& messages, std::string_view text, CurrentPlan current) {
  const std::string name = PlanNameFromText(text);
  if (name.empty()) return NewPlanResult::Empty;
  if (HasControlCharacter(name)) {
    messages.Warning("A plan name cannot contain control characters");
    return NewPlanResult::Refused;
  }
  const Oid oid = CreateStoreDatabase(store, name, kPlanDbType, kSectorNumberProp);
  if (oid == 0) {
    messages.Error("Could not create new plan");
    return NewPlanResult::Failed;
  }
  current.oid = oid;
  current.name = name;
  return NewPlanResult::Created;
}

bool MakePlanCurrent(Volume& store, Messages& messages, std::string_view name, CurrentPlan current) {
  Oid oid = 0;
  {
    Database db = OpenStoreDatabase(store, messages, name, kSectorNumberProp, nullptr);
    if (!db.Valid()) return false;
    oid = db.DatabaseOid();
  }
  current.name = std::string(name);
  current.oid = oid;
  return true;
}

DeletePlanResult DeletePlanNamed(Volume& store, Messages& messages, std::string_view name,
                                 std::string_view currentName, uint32_t currentOid) {
  // The store finds names without regard to ASCII case: so must this check,
  // or the plan in use could be deleted under a differently written name.
  if (EqualsIgnoreCaseAscii(name, currentName)) {
    messages.Warning("Cannot delete - active plan");
    return DeletePlanResult::Active;
  }
  Oid oid = 0;
  {
    Database db = OpenStoreDatabase(store, messages, name, kSectorNumberProp, nullptr);
    if (!db.Valid()) return DeletePlanResult::Failed;
    oid = db.DatabaseOid();
  }
  if (oid == currentOid) {
    messages.Warning("Cannot delete - active plan");
    return DeletePlanResult::Active;
  }
  if (!DeleteStoreDatabase(store, oid)) {
    messages.Error("Could not delete plan");
    return DeletePlanResult::Failed;
  }
  return DeletePlanResult::Deleted;
}

}  // namespace glidex
