#include "game/scenes/PersistentScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ViewportAnchor.h"
#include "engine/ui/UiAtlas.h"
#include "game/audio/AudioManager.h"
#include "game/bots/ScreenBot.h"
#include "game/characters/CharacterModels.h"
#include "game/characters/HumanoidControllers.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameFlow.h"
#include "game/core/GameInvariants.h"
#include "game/core/GameStateManager.h"
#include "game/core/LevelPlays.h"
#include "game/core/SceneController.h"
#include "game/duel/ChangeAnimPlayerOnUI.h"
#include "game/effects/EffectManager.h"
#include "game/effects/EffectTemplates.h"
#include "game/icons/GameIcons.h"
#include "game/icons/WeightIcons.h"
#include "game/maps/WeightModels.h"
#include "game/screens/BaseUI.h"
#include "game/screens/ScreenLayouts.h"
#include "game/screens/UIController.h"
#include "game/screens/UIEndGame.h"
#include "game/screens/UIMain.h"
#include "game/services/AdvertManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/CheckInternet.h"
#include "game/services/NoConnectionIcon.h"

void BuildPersistentScene(heft::Scene& scene, const GameContent& content) {
    // The bus first, so every manager registers with it; then the data manager, whose
    // creation resets the profile on a first run before any other behaviour reads it.
    AddEventDispatcher();
    AddDataManager(content);
    // The game's pictures before any screen looks for them.
    heft::UiAtlas& atlas = heft::UiAtlas::Of(heft::Engine::Current());
    GameIcons::AddTo(atlas);
    WeightIcons::AddToAtlas(atlas, static_cast<int>(content.DataWeight.size()), scene);
    AddGameStateManager()->firstState = content.duelPowerTest ? GameState::SceneSlap : GameFlow::kFirstState;
    AddSceneController();
    AddAdvertManager();
    AddAnalyticManager();
    heft::Transform& canvas = AddScreens(content);
    AddNoConnectionIndicator(canvas);
    AddScreenCharacter(
        *canvas.gameObject().GetComponentInChildren<UIEndGame>(true)->gameObject().GetComponent<BaseUI>());
    // After the screens: those that start hidden hide as they are made, which plays their
    // close sound when an audio manager already exists.
    AddAudioManager(content.audio);
    AddEffectManager(scene, canvas.gameObject().GetComponent<UIController>());
    AddGameInvariants(content);
    AddLevelPlays(content);
}

// The strongman standing in the bottom-left corner of the duel's end screen, below its card on
// every shape, and shown only while that screen is (over play he was taken for the hero). He
// takes his other idle pose each time a loading screen ends, hidden or not.
ChangeAnimPlayerOnUI* AddScreenCharacter(BaseUI& screen) {
    heft::GameObject* stand = heft::CreateGameObject("ScreenCharacter");
    auto* anchor = stand->AddComponent<heft::ViewportAnchor>();
    anchor->viewport = {0.14f, 0.012f}; // his hand inside the side margin on a 9:20 screen
    anchor->height = 1.8f;              // the body model's height
    anchor->screenHeight = 0.1f;        // of the screen's: the band below the card on a 9:16 screen
    anchor->yaw = 30;                   // turned a little towards the middle
    heft::GameObject* model =
        BuildBodyModel(stand->transform, 1, HumanoidControllers::ScreenCharacter(), false);
    heft::ShowMeshes(*model, screen.IsShown());
    screen.eventShow.AddListener([model] { heft::ShowMeshes(*model, true); });
    screen.eventHide.AddListener([model] { heft::ShowMeshes(*model, false); });
    return model->AddComponent<ChangeAnimPlayerOnUI>();
}

heft::Transform& AddScreens(const GameContent& content) {
    ScreenContent shown{content.isTest, content.maxLevelUpgrade, {}};
    for (int kind = 0; kind < static_cast<int>(content.DataWeight.size()); ++kind)
        shown.weightNames.emplace_back(WeightModels::Title(kind));
    const ScreenCanvas screens = BuildScreenCanvas(shown);
    // In draw order, each screen over the ones before it; a new screen goes above the popup.
    BuildUIMain(screens);
    BuildUIMiniGameAttackHole(screens);
    BuildUITimeUp(screens);
    BuildUIBonusLevel(screens);
    BuildUIBonusStart(screens);
    BuildTutorial(screens);
    BuildUIMinigameSlap(screens);
    BuildUINewWeight(screens);
    BuildUIEndGame(screens);
    BuildUIResult(screens);
    BuildEffectLayer(screens);
    BuildSettingsPopup(screens);
    BuildToast(screens);
    BuildUILoading(screens);
    if (content.autoplay) BuildScreenBot(screens, content.botUnaided);
    return screens.root;
}

void AddEventDispatcher() {
    // Placed here so the bus lives in the persistent scene whichever scene is active when it
    // is first used.
    heft::CreateGameObject("Singleton - EventDispatcher")->AddComponent<Observer::EventDispatcher>();
}

GameStateManager* AddGameStateManager() {
    return heft::CreateGameObject("GameStateManager")->AddComponent<GameStateManager>();
}

SceneController* AddSceneController() {
    return heft::CreateGameObject("SceneController")->AddComponent<SceneController>();
}

DataManager* AddDataManager(const GameContent& content) {
    auto* manager = heft::CreateGameObject("DataManager")->AddComponent<DataManager>();
    manager->isTest = content.isTest;
    manager->idMapTest = content.idMapTest;
    manager->duelPowerTest = content.duelPowerTest;
    manager->dataGame = content.dataGame;
    manager->DataWeight = content.DataWeight;
    manager->listLevel = content.listLevel;
    return manager;
}

AdvertManager* AddAdvertManager() {
    heft::GameObject* object = heft::CreateGameObject("AdvertManager");
    auto* manager = object->AddComponent<AdvertManager>();
    manager->reward =
        heft::CreateGameObject("AdvertReward", &object->transform)->AddComponent<AdvertReward>();
    return manager;
}

AnalyticManager* AddAnalyticManager() {
    return heft::CreateGameObject("AnalyticManager")->AddComponent<AnalyticManager>();
}

CheckInternet* AddNoConnectionIndicator(heft::Transform& canvas) {
    return BuildNoConnectionIcon(canvas)->GetComponent<CheckInternet>();
}
AudioManager* AddAudioManager(const AudioTuning& table) {
    heft::GameObject* object = heft::CreateGameObject("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    manager->sourceMusic =
        heft::CreateGameObject("SourceMusic", &object->transform)->AddComponent<heft::AudioSource>();
    manager->sourceMusic->SetLoop(table.loopMusic);
    manager->sourceSound =
        heft::CreateGameObject("SourceSound", &object->transform)->AddComponent<heft::AudioSource>();
    // The clips of the sound bank by the table's names (a run without sound has no bank).
    const heft::AudioSystem* audio = object->engine().GetSystem<heft::AudioSystem>();
    const auto clip = [audio](const std::string& name) {
        return audio ? audio->library.Find(name) : nullptr;
    };
    for (const std::string& name : table.audioClips)
        manager->audioClips.push_back(clip(name));
    for (const std::string& name : table.audioClipsBG)
        manager->audioClipsBG.push_back(clip(name));
    return manager;
}

GameInvariants* AddGameInvariants(const GameContent& content) {
    auto* invariants = heft::CreateGameObject("GameInvariants")->AddComponent<GameInvariants>();
    invariants->check = content.checkInvariants;
    invariants->expectMoves = content.autoplay;
    return invariants;
}

LevelPlays* AddLevelPlays(const GameContent& content) {
    auto* plays = heft::CreateGameObject("LevelPlays")->AddComponent<LevelPlays>();
    plays->levelsToPlay = content.levelsToPlay;
    return plays;
}

EffectManager* AddEffectManager(heft::Scene& scene, const UIController* screens) {
    auto* manager = heft::CreateGameObject("EffectManager")->AddComponent<EffectManager>();
    BuildEffectTemplates(*manager, scene);
    // The floating texts and the flying coins show on their layer of the screens' canvas.
    if (screens && screens->effectLayer) {
        manager->textCanvas = screens->canvas;
        manager->textLayer = screens->effectLayer;
    }
    return manager;
}
