/*
 * Connects the core layer to two registries: KVTDemo's methods become operations, and a state
 * reporter puts GameManager's fields and the save record into JSON under "core".
 */
#include "core/CoreRegistration.h"

#include "core/GameManager.h"
#include "core/KVTDemo.h"
#include "core/SaveData.h"
#include "core/SaveFileFormat.h"
#include "platform/engine/Operations.h"
#include "platform/engine/StateReport.h"

namespace crank {

void registerCoreOperations() {
  Operations::add("KVTDemo", "TaskComplete", &KVTDemo::TaskComplete);
  Operations::add("KVTDemo", "GameLoose", &KVTDemo::GameLoose);
  Operations::add("KVTDemo", "PauseTimer", &KVTDemo::PauseTimer);
  Operations::add("KVTDemo", "ResumeTimer", &KVTDemo::ResumeTimer);
}

void registerCoreStateReporters() {
  // The lambda captures nothing and fetches both singletons when it runs, so a report shows the
  // values of that moment, not those at registration.
  StateReport::add("core", [](Runtime&, nlohmann::ordered_json& j) {
    const auto& gm = GameManager::Instance();
    j["GameManager"] = {{"Initialized", gm.Initialized},   {"CurrentLevel", gm.CurrentLevel},
                        {"CurrentPlayer", gm.CurrentPlayer}, {"GameStatus", gm.GameStatus},
                        {"Objectives", gm.Objectives},     {"ReviveCount", gm.ReviveCount},
                        {"Sound", gm.Sound},               {"Music", gm.Music},
                        {"ControlSteer", gm.ControlSteer}, {"CurrentMode", gm.CurrentMode},
                        {"current_env", gm.current_env},   {"volumeValue", gm.volumeValue}};
    const auto& save = SaveData::Instance();
    // The record is empty until InitializeGame has run, so null is reported then instead of
    // dereferencing it.
    j["SaveData"] = save ? SaveFileFormat::toJson(*save) : nlohmann::ordered_json(nullptr);
  });
}

}  // namespace crank
