// Control ids of TAddSettingForm, named after its controls.
#pragma once

#define IDD_TAddSettingForm 240
#define IDC_PloterGroupBox 2401
#define IDC_PloterMemo 2402
#define IDC_ScaleCheckGroupBox 2403
#define IDC_ScaleCheckMemo 2404
#define IDC_ScaleSetGroupBox 2405
#define IDC_ScaleSetMemo 2406
#define IDC_AddSettingOkBitBtn 2407
#define IDC_AddSettingCancelBitBtn 2408
