#pragma once
// Builds the persistent scene (build index 0): the event bus, the global managers (audio
// among them) and the services (ads, analytics, the no-connection indicator), each through
// its own Add... function called from BuildPersistentScene. It lives for the whole run.

#include "game/core/GameContent.h"

namespace heft {
class Scene;
}
class AdvertManager;
class AnalyticManager;
class AudioManager;
struct AudioTuning;
class CheckInternet;
class DataManager;
class GameStateManager;
class SceneController;

void BuildPersistentScene(heft::Scene& scene, const GameContent& content);

// One builder per manager; each makes a root object named after its class.
void AddEventDispatcher();
GameStateManager* AddGameStateManager();
SceneController* AddSceneController();
DataManager* AddDataManager(const GameContent& content);
// The ad service, with its rewarded-ad component on a child.
AdvertManager* AddAdvertManager();
AnalyticManager* AddAnalyticManager();
// The no-connection indicator, on a canvas of its own above the screens.
CheckInternet* AddNoConnectionIndicator();
AudioManager* AddAudioManager(const AudioTuning& table);
