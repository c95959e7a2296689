/*
 * Builds a callback that reads one sector of a named plan for the simulator. It mounts its own
 * volume at the first call and copies only the start position, track, TAS and variation.
 */
#include "planning/sim_plan_reader.h"

#include <memory>

#include "store/database.h"
#include "store/plan_sector.h"
#include "store/volume.h"

namespace glidex {

SimSectorReader MakeSimSectorReader(std::filesystem::path storeFile, std::string planName) {
  // Shared by every copy of the callback, so the mount happens once. A failed mount is retried on
  // the next call.
  auto volume = std::make_shared<Volume>();
  return [volume, storeFile = std::move(storeFile), planName = std::move(planName)](
             int index, SimSector* sector, int* count) {
    if (!volume->Mounted() && volume->Mount(storeFile, false) != Volume::MountResult::Ok) return false;
    Database plan = Database::Open(*volume, planName, kSectorNumberProp);
    if (!plan.Valid()) return false;
    *count = static_cast<int>(plan.RecordCount());
    PlanSector s;
    if (ReadPlanSector(plan, SeekFrom::kStart, index, &s) == 0) return false;
    sector->fromLat = s.fromLat;
    sector->fromLon = s.fromLon;
    sector->trueTrack = s.trueTrack;
    sector->tas = s.tas;
    sector->magVar = s.magVar;
    return true;
  };
}

}  // namespace glidex
