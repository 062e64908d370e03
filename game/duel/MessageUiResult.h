#pragma once
// The payload of OnShowUIResult: the outcome the second result screen (UIResult) shows.

struct MessageUiResult {
    bool isWin = false;
};
