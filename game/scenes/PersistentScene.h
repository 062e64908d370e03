#pragma once
// Builds the persistent scene (build index 0): the event bus, the global managers (audio
// among them), the services (ads, analytics, the no-connection indicator) and every screen on
// the one persistent canvas, each through its own Add... function called from
// BuildPersistentScene. It lives for the whole run.

#include "game/content/GameContent.h"

namespace heft {
class Scene;
class Transform;
} // namespace heft
class AdvertManager;
class AnalyticManager;
class AudioManager;
struct AudioTuning;
class BaseUI;
class ChangeAnimPlayerOnUI;
class CheckInternet;
class DataManager;
class EffectManager;
class GameInvariants;
class GameStateManager;
class LevelPlays;
class SceneController;
class UIController;

void BuildPersistentScene(heft::Scene& scene, const GameContent& content);

// One builder per manager; each makes a root object named after its class.
void AddEventDispatcher();
GameStateManager* AddGameStateManager();
SceneController* AddSceneController();
// The canvas of the screens and every screen on it (game/screens/ScreenLayouts.h); returns
// the canvas's root.
heft::Transform& AddScreens(const GameContent& content);
DataManager* AddDataManager(const GameContent& content);
// The ad service, with its rewarded-ad component on a child.
AdvertManager* AddAdvertManager();
AnalyticManager* AddAnalyticManager();
// The no-connection indicator, on the screens' canvas over every screen.
CheckInternet* AddNoConnectionIndicator(heft::Transform& canvas);
// The character shown in the corner of `screen`, only while it is shown (ChangeAnimPlayerOnUI on
// its body model).
ChangeAnimPlayerOnUI* AddScreenCharacter(BaseUI& screen);
AudioManager* AddAudioManager(const AudioTuning& table);
// The run's invariants, checked when `content` asks for it (always there for the dump's counts).
GameInvariants* AddGameInvariants(const GameContent& content);
// The count of level plays (the dump's game.run), ending the run after content.levelsToPlay.
LevelPlays* AddLevelPlays(const GameContent& content);
// With the effects' templates, owned by `scene`; its floating texts show on the screens'
// canvas over their main overlay (none without screens).
EffectManager* AddEffectManager(heft::Scene& scene, const UIController* screens = nullptr);
