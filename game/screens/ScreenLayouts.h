#pragma once
// The screens of the persistent scene, each laid out by its own builder (one file per screen,
// <Screen>Layout.cpp) on the one persistent canvas. The persistent scene calls the builders in
// draw order, each screen over the ones before it:
//   BuildScreenCanvas, then UIMain, [the game's other screens], the effect layer, the settings
//   popup, the toast, and the loading screen over every screen.
// A new screen is a builder file here, its declaration below and one line in that list.
//
// The canvas: reference 1080 x 1920 (portrait), matched by the width (CanvasScaler on the
// canvas's root, where a behaviour that adapts the reference to tall or wide screens sits
// too); sorting order kSortingOrder, over the game scenes' canvases (0) and under the ad
// network's card (AdOverlay). The no-connection indicator is its last child, over every
// screen. Screens anchor to its edges and keep the safe margins below.

#include <string>
#include <vector>

class UIController;

namespace heft {
class Transform;
}

// What content sets on the screens.
struct ScreenContent {
    bool isTest = false;      // the test switch (DataManager.isTest): the money counter adds money
    int maxLevelUpgrade = 10; // highest level of each upgrade
    std::vector<std::string> weightNames; // what each weight kind is called, by kind
};

struct ScreenCanvas {
    static constexpr int kSortingOrder = 10;
    static constexpr float kSide = 48;   // units kept clear at the left and right
    static constexpr float kTop = 120;   // below the top edge (notch, status bar)
    static constexpr float kBottom = 80; // above the bottom edge (home bar)

    heft::Transform& root; // the canvas: screens are its children, drawn in order
    UIController& controller;
    ScreenContent content;
};

// The canvas, with the UIController on its root.
ScreenCanvas BuildScreenCanvas(const ScreenContent& content);

void BuildUIMain(const ScreenCanvas& screens);               // UIMainLayout.cpp
void BuildUIMiniGameAttackHole(const ScreenCanvas& screens); // UIMiniGameAttackHoleLayout.cpp
void BuildUITimeUp(const ScreenCanvas& screens);             // UITimeUpLayout.cpp
void BuildUIBonusLevel(const ScreenCanvas& screens);         // UIBonusLevelLayout.cpp
void BuildUIBonusStart(const ScreenCanvas& screens);         // UIBonusStartLayout.cpp
// Needs the hole game's screen: it copies its upgrade buttons.
void BuildTutorial(const ScreenCanvas& screens);       // TutorialLayout.cpp
void BuildUIMinigameSlap(const ScreenCanvas& screens); // UIMinigameSlapLayout.cpp
void BuildUINewWeight(const ScreenCanvas& screens);    // UINewWeightLayout.cpp
void BuildUIEndGame(const ScreenCanvas& screens);      // UIEndGameLayout.cpp
void BuildUIResult(const ScreenCanvas& screens);       // UIResultLayout.cpp
// The layer of the floating texts and flying coins: over the game's screens (the won coins fly
// over the end screen to the counter), under the settings popup, the toast and the loading.
void BuildEffectLayer(const ScreenCanvas& screens);   // ScreenCanvas.cpp
void BuildSettingsPopup(const ScreenCanvas& screens); // UIMainLayout.cpp
void BuildToast(const ScreenCanvas& screens);         // NotiLayout.cpp
void BuildUILoading(const ScreenCanvas& screens);     // UILoadingLayout.cpp
