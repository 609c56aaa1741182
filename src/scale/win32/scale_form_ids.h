// Control ids of TScaleForm.
#pragma once

#define IDD_TScaleForm 6100
#define IDC_StringGrid1 6101
#define IDC_PanelFrame 6102
#define IDC_PanelTitle 6103
#define IDC_FileTitleLabel 6104
#define IDC_FileNameLabel 6105
#define IDC_SizeLabel 6106
#define IDC_SizeComboBox 6107
#define IDC_StartPointLabel 6108
#define IDC_MIN_X_Edit 6109
#define IDC_Y_Label 6110
#define IDC_MIN_Y_Edit 6111
#define IDC_ScaleLabel 6112
#define IDC_NumeratorEdit 6113
#define IDC_SR_Label 6114
#define IDC_DenominatorEdit 6115
#define IDC_LandscapeRdBtn 6116
#define IDC_VerticalRdBtn 6117
#define IDC_CancelBtn 6118
#define IDC_ScaleSetBtn 6119
#define IDC_CloseBtn 6120
#define IDC_ExcelBitBtn 6121
