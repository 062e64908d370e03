#pragma once
// The payload of OnUpdateHpSlap: a fighter's health for the duel HUD, posted when the duel opens
// and after every hit it takes.

struct MessageUIHpSlap {
    bool isPlayer = false;   // true for the player's health, false for the enemy's
    float _valueCurrent = 0; // current health, never below 0
    float _valueMax = 0;     // starting health
};
