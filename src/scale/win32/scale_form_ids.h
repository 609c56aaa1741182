// Control ids of TScaleForm.
#pragma once

#define IDD_TScaleForm 3100
#define IDC_StringGrid1 3101
#define IDC_PanelFrame 3102
#define IDC_PanelTitle 3103
#define IDC_FileTitleLabel 3104
#define IDC_FileNameLabel 3105
#define IDC_SizeLabel 3106
#define IDC_SizeComboBox 3107
#define IDC_StartPointLabel 3108
#define IDC_MIN_X_Edit 3109
#define IDC_Y_Label 3110
#define IDC_MIN_Y_Edit 3111
#define IDC_ScaleLabel 3112
#define IDC_NumeratorEdit 3113
#define IDC_SR_Label 3114
#define IDC_DenominatorEdit 3115
#define IDC_LandscapeRdBtn 3116
#define IDC_VerticalRdBtn 3117
#define IDC_CancelBtn 3118
#define IDC_ScaleSetBtn 3119
#define IDC_CloseBtn 3120
#define IDC_ExcelBitBtn 3121
