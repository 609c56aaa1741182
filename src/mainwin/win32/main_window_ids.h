// Resource ids of TMain: its dialog template, menus and controls; shared by the .rc template and the
// window code.  Panel2's controls lie in 5100..5149, Panel3's in 5150..5199, so that the layout can
// move each panel as one.
#pragma once

#define IDD_TMain 5000
#define IDR_MainMenu 5001
#define IDR_PopupMenu1 5002
#define IDI_Dravex 5003

// Menus.
#define IDM_Exit1 5010
#define IDM_ESetting 5011
#define IDM_HelpOpen 5012
#define IDM_About1 5013
#define IDM_DeletePop 5014
// In the menu "ファイル" and in the tree's pop-up menu.
#define IDM_ListSave 5015
#define IDM_ListLoad 5016
#define IDM_RecordFolderOpen 5017

// Panel1.
#define IDC_TreeView1 5020

// Panel2 (right edge).
#define IDC_Panel2First 5100
#define IDC_DwgNoCaption 5100
#define IDC_dwgNoLabel 5101
#define IDC_BtnSetCaption 5102
#define IDC_BtnSetComboBox 5103
#define IDC_Ploter1Btn 5104
#define IDC_Ploter2Btn 5105
#define IDC_Ploter3Btn 5106
#define IDC_Ploter4Btn 5107
#define IDC_ClearBtn 5108
#define IDC_ScaleCheckBitBtn 5109
#define IDC_ModeOpenBitBtn 5110
#define IDC_QuitBtn 5111
#define IDC_Panel2Last 5149

// Panel3 (bottom: the options panel).
#define IDC_Panel3First 5150
#define IDC_Panel3Line 5150
#define IDC_PrintModeRadioGroup 5151
#define IDC_PrintModeRadio0 5152
#define IDC_PrintModeRadio1 5153
#define IDC_FileSortRadioGroup 5154
#define IDC_FileSortRadio0 5155
#define IDC_FileSortRadio1 5156
#define IDC_FileSortRadio2 5157
#define IDC_FontControlRadioGroup 5158
#define IDC_FontControlRadio0 5159
#define IDC_FontControlRadio1 5160
#define IDC_FontControlRadio2 5161
#define IDC_FontEdit 5162
#define IDC_ModelLabel 5163
#define IDC_PrintScopeRadioGroup 5164
#define IDC_PrintScopeRadio0 5165
#define IDC_PrintScopeRadio1 5166
#define IDC_PrintScopeRadio2 5167
#define IDC_ModelScalePrintCheckBox 5168
#define IDC_ScaleCalcRadioGroup 5169
#define IDC_ScaleCalcRadio0 5170
#define IDC_ScaleCalcRadio1 5171
#define IDC_DimMagEdit 5172
#define IDC_LayoutLabel 5173
#define IDC_LayoutScalePrintCheckBox 5174
#define IDC_GroupBox1 5175
#define IDC_LayoutBaseLabel 5176
#define IDC_LayoutSizeComboBox 5177
#define IDC_LayoutAdjustLabel 5178
#define IDC_LayoutAdjustEdit 5179
#define IDC_PercentLabel 5180
#define IDC_DwgCheckBox 5181
#define IDC_DxfCheckBox 5182
#define IDC_LzhCheckBox 5183
#define IDC_ZipCheckBox 5184
#define IDC_UnLzhFolderCheckBox 5185
#define IDC_UnLzhFolderFixCheckBox 5186
#define IDC_FolderFixSpeedButton 5187
#define IDC_UnLzhAddFolderCheckBox 5188
#define IDC_GetChildFolderCheckBox 5189
#define IDC_ModifySaveCheckBox 5190
#define IDC_Panel3Last 5199
