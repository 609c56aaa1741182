// Control ids of TSettingSaveLoadDlg, named after its controls.
#pragma once

#define IDD_TSettingSaveLoadDlg 210
#define IDC_CurrentSetCaption 2101
#define IDC_CurrentSetLabel 2102
#define IDC_UndeletableLabel 2103
#define IDC_SaveCaption 2104
#define IDC_SaveEdit 2105
#define IDC_SaveBitBtn 2106
#define IDC_IniListBox 2107
#define IDC_DeleteBitBtn 2108
